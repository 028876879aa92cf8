/*
 * Tests the program buttons of a window. parse_button_descriptor splits "slot:icon:caption" text,
 * and add_program_button finds a slot's button, icon and caption controls by name and index, then
 * shows them with that icon and caption. The fixture's ButtonBar creates hidden controls for slots
 * 1 and 0 in a 1024 × 738 window. It reports clicks as clicked(slot), from the mouse on the button
 * or caption, or from Space and Enter while the button has the focus.
 */
#include "ui/buttons.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/frame.h"
#include "ui/image_library.h"

namespace mdc::ui {
namespace {

TEST(ButtonDescriptor, SlotIconAndCaptionByPosition) {
  const struct {
    const char* text;
    ButtonDescriptor expected;
  } kCases[] = {
      {"001:124:Valider", {1, 124, "Valider"}},
      {"000:108:fin", {0, 108, "fin"}},
      {"001:131:Créer", {1, 131, "Créer"}},
      {"006:124:Oui", {6, 124, "Oui"}},
      {"001:124:", {1, 124, ""}},            // empty caption
      {"001:124", {1, 124, ""}},             // no caption at all
      {"002:029: Export  ", {2, 29, " Export  "}},  // caption as it is
      {"abc:def:Texte", {0, 0, "Texte"}},    // no numbers: 0
      {"  5:  7:x", {5, 7, "x"}},
      {"", {0, 0, ""}},
  };
  for (const auto& c : kCases) {
    // Case text is read as UTF-8, so accented captions such as "Créer" reach the parser intact,
    // and a failing row prints its own text.
    EXPECT_EQ(parse_button_descriptor(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

class ButtonBarTest : public ::testing::Test {
 protected:
  ButtonBarTest() {
    window_.resize(1024, 738);
    // Slot 1 gets an explicit place: 8040 and 4860 become pixels 536 and 324 at fifteen units to a
    // pixel, as the geometry test checks.
    bar_->add_slot(1, 8040, 4860);
    // Slot 0 takes the place add_usual_slot gives it, checked below at (933, 630).
    bar_->add_usual_slot(0);
  }
  QWidget* control(const QString& name, int slot) {
    return find_control(window_, name, slot);
  }

  QWidget window_;
  // Declared after window_ because members are initialised in declaration order, so the window
  // exists when the bar is built on it.
  ButtonBar* bar_ = new ButtonBar(window_);
};

TEST_F(ButtonBarTest, SlotsAreHiddenUntilADescriptorActivatesThem) {
  for (int slot : {0, 1}) {
    for (const QString& name : {kButtonName, kIconName, kCaptionName}) {
      ASSERT_NE(control(name, slot), nullptr) << name.toStdString() << slot;
      EXPECT_TRUE(control(name, slot)->isHidden()) << name.toStdString() << slot;
    }
  }
  // Both buttons are 73 × 73 pixels, whichever way their place was given.
  EXPECT_EQ(control(kButtonName, 0)->geometry(), QRect(933, 630, 73, 73));
  EXPECT_EQ(control(kButtonName, 1)->geometry(), QRect(536, 324, 73, 73));
}

TEST_F(ButtonBarTest, DescriptorPlacesIconAndCaptionOnTheButton) {
  window_.show();
  // Only slot 1 is named by the descriptor, so only its three controls should become visible.
  add_program_button(window_, QStringLiteral("001:124:Valider"));

  auto* button = qobject_cast<QLabel*>(control(kButtonName, 1));
  auto* icon = qobject_cast<QLabel*>(control(kIconName, 1));
  auto* caption = qobject_cast<QLabel*>(control(kCaptionName, 1));
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->pixmap().cacheKey(),
            icc().picture(kButtonGroup, kButtonBackground).cacheKey());
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->pixmap().cacheKey(), icc().picture(kIconGroup, 124).cacheKey());
  // The icon sits 20 pixels right of and 6 below the button's corner. The caption takes a 71 × 17
  // strip 46 pixels down. Both stay inside the 73-pixel button.
  EXPECT_EQ(icon->pos(), button->pos() + QPoint(20, 6));
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(caption->text(), QStringLiteral("Valider"));
  EXPECT_EQ(caption->geometry(), QRect(button->x() + 2, button->y() + 46, 71, 17));
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(caption->font().bold());
  // In front: the caption above the icon above the button.
  const QObjectList& stacking = window_.children();
  // Later children of a widget are painted over earlier ones, so the order in children() is the
  // stacking order.
  EXPECT_LT(stacking.indexOf(button), stacking.indexOf(icon));
  EXPECT_LT(stacking.indexOf(icon), stacking.indexOf(caption));
  // Slot 0 stays hidden.
  EXPECT_TRUE(control(kButtonName, 0)->isHidden());
}

TEST_F(ButtonBarTest, ADescriptorAgainChangesTheSlot) {
  window_.show();
  add_program_button(window_, QStringLiteral("001:124:Valider"));
  add_program_button(window_, QStringLiteral("001:129:"));
  // A second descriptor for slot 1 replaces both parts: an empty caption clears "Valider" instead
  // of keeping it, and icon 129 replaces 124.
  EXPECT_EQ(qobject_cast<QLabel*>(control(kCaptionName, 1))->text(), QString());
  EXPECT_EQ(qobject_cast<QLabel*>(control(kIconName, 1))->pixmap().cacheKey(),
            icc().picture(kIconGroup, 129).cacheKey());
}

TEST_F(ButtonBarTest, MissingSlotsAndPicturesLeaveThatPartUndone) {
  window_.show();
  add_program_button(window_, QStringLiteral("007:124:Nulle part"));  // no slot 7
  add_program_button(window_, QStringLiteral("000:999:Fin"));         // no icon 999
  // A missing icon hides only the icon; the button and the caption "Fin" are still shown.
  EXPECT_TRUE(control(kButtonName, 0)->isVisible());
  EXPECT_TRUE(control(kIconName, 0)->isHidden());
  EXPECT_EQ(qobject_cast<QLabel*>(control(kCaptionName, 0))->text(), QStringLiteral("Fin"));

  QWidget bare;  // a window without any slot
  add_program_button(bare, QStringLiteral("000:108:Fin"));
  // With no slot controls to find, add_program_button creates nothing on the window.
  EXPECT_TRUE(bare.children().isEmpty());
}

TEST_F(ButtonBarTest, ClicksOnButtonOrCaptionAreClicksOfTheSlot) {
  window_.show();
  add_program_button(window_, QStringLiteral("000:108:Fin"));
  add_program_button(window_, QStringLiteral("001:003:Analyse"));
  QSignalSpy clicks(bar_, &ButtonBar::clicked);
  QTest::mouseClick(control(kButtonName, 0), Qt::LeftButton);
  QTest::mouseClick(control(kCaptionName, 1), Qt::LeftButton);
  // A right-button click is not counted, so exactly two clicks must be recorded.
  QTest::mouseClick(control(kButtonName, 1), Qt::RightButton);  // not a click
  ASSERT_EQ(clicks.size(), 2);
  // The signal's argument is the slot index: 0 for the button of slot 0, 1 for the caption of slot
  // 1.
  EXPECT_EQ(clicks[0][0].toInt(), 0);
  EXPECT_EQ(clicks[1][0].toInt(), 1);
  // The icon lets mouse events through to the button beneath it, so a click on the icon counts as
  // a click of the button.
  EXPECT_TRUE(control(kIconName, 0)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A slot's button is a button of the keyboard: Tab reaches it once shown, a
// mouse click leaves the focus where it is, Space and Enter click it, and a
// frame shows while it has the focus (and only then).
TEST_F(ButtonBarTest, TabReachesAShownSlotWhichKeysClickAndAFrameMarks) {
  window_.show();
  window_.activateWindow();
  // Focus moves only inside an active window, so the test waits for activation before checking
  // focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  add_program_button(window_, QStringLiteral("000:108:Fin"));
  QWidget* fin = control(kButtonName, 0);
  EXPECT_TRUE(fin->focusPolicy() & Qt::TabFocus);
  // Without click focus, the mouse click below must leave the focus off the button.
  EXPECT_FALSE(fin->focusPolicy() & Qt::ClickFocus);
  EXPECT_FALSE(control(kCaptionName, 0)->focusPolicy() & Qt::TabFocus);
  QTest::mouseClick(fin, Qt::LeftButton);
  EXPECT_FALSE(fin->hasFocus());

  // The unfocused look is kept so it can be compared after the focus leaves.
  const QImage plain = fin->grab().toImage();
  fin->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(fin->hasFocus());
  const QImage framed = fin->grab().toImage();
  // Pixels one in from the left edge and from the top edge must take the focus frame's colour.
  EXPECT_EQ(framed.pixelColor(1, framed.height() / 2), QColor(0x2F, 0x65, 0xA7));
  EXPECT_EQ(framed.pixelColor(framed.width() / 2, 1), QColor(0x2F, 0x65, 0xA7));

  QSignalSpy clicks(bar_, &ButtonBar::clicked);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
  } kCases[] = {
      {Qt::Key_Space, Qt::NoModifier, 1},
      {Qt::Key_Return, Qt::NoModifier, 1},
      {Qt::Key_Enter, Qt::KeypadModifier, 1},  // the keypad's Enter too
      {Qt::Key_A, Qt::NoModifier, 0},
      {Qt::Key_Space, Qt::ControlModifier, 0},
  };
  for (const auto& c : kCases) {
    // The spy is cleared each round, so each key's clicks are counted alone.
    clicks.clear();
    QTest::keyClick(fin, c.key, c.modifiers);
    EXPECT_EQ(clicks.size(), c.clicks) << c.key;
    if (c.clicks) {
      EXPECT_EQ(clicks[0][0].toInt(), 0);
    }
  }

  fin->clearFocus();
  // Losing the focus must restore exactly the pixels drawn before the focus was gained.
  EXPECT_EQ(fin->grab().toImage(), plain);
}

}  // namespace
}  // namespace mdc::ui

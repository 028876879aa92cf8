/*
 * Tests the message dialog Form97 and ask(). interpret_request turns the caller's text and code
 * into a request: a leading "ON|" asks Oui/Non, code 129 adds an input box whose default follows
 * the first "|", and codes that would give no button show "Valider". The dialog lays out the
 * message, the input box and button slots 1, 4, 5 and 6, and may blink an icon read from a picture
 * named after its number, such as fc_img_057.gif for icon 57. It closes with a code and sometimes
 * a text. DialogAnswers queues actions that act on the dialog ask() opens, so the dialog can be
 * driven without a user.
 */
#include "ui/form97.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/cp1252.h"
#include "platform/core/fake_env.h"
#include "platform/qt/screen_units.h"
#include "ui/frame.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/temp_folder.h"

namespace mdc::ui {
namespace {

using test::DialogAnswers;

// A GIF of w × h pixels in two colours, written without compression: with
// 8-bit codes each pixel is one literal byte, and a clear code every 100
// pixels keeps the code width from growing.
std::string gif_picture(int w, int h) {
  // With a minimum code size of 7, the clear code is 128 and the end code 129, and codes start 8
  // bits wide, so each byte of codes is one code.
  constexpr int kMinCodeSize = 7;
  constexpr unsigned char kClear = 1 << kMinCodeSize, kEnd = kClear + 1;
  std::string gif = "GIF89a";
  auto le16 = [&gif](int v) {
    gif += static_cast<char>(v & 0xFF);
    gif += static_cast<char>((v >> 8) & 0xFF);
  };
  le16(w);
  le16(h);
  gif += static_cast<char>(0xF6);  // global table of 128 colours
  // The background colour index and the pixel aspect ratio, both left at zero.
  gif += '\0';
  gif += '\0';
  std::string colours(128 * 3, '\0');
  // Colour 0 is white and the other entries stay black, so pixel values 0 and 1 draw the two
  // colours.
  colours[0] = colours[1] = colours[2] = static_cast<char>(0xFF);
  gif += colours;
  gif += ',';
  le16(0);
  le16(0);
  le16(w);
  le16(h);
  // Image flags of zero: no local colour table and no interlacing.
  gif += '\0';
  gif += static_cast<char>(kMinCodeSize);
  std::string codes(1, static_cast<char>(kClear));
  for (int i = 0; i < w * h; ++i) {
    // After a clear the table holds 130 codes. A hundred literals add at most 100 entries, staying
    // under 256, where codes would widen to 9 bits.
    if (i > 0 && i % 100 == 0) codes += static_cast<char>(kClear);
    // Row plus column parity gives a checkerboard: with w = 40, pixel 41 is row 1, column 1, so
    // its value is 0.
    codes += static_cast<char>((i / w + i % w) % 2);
  }
  codes += static_cast<char>(kEnd);
  // Image data goes in sub-blocks of at most 255 bytes, each led by its length. A zero-length
  // block then ends the data, and ';' ends the file.
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::string block = codes.substr(at, 255);
    gif += static_cast<char>(block.size());
    gif += block;
  }
  gif += '\0';
  gif += ';';
  return gif;
}

class Form97Test : public ::testing::Test {
 protected:
  // The icon is set after interpret_request, so each test chooses it whatever the text says.
  void request(std::string_view text, int code, std::int16_t icon = 0) {
    request_ = interpret_request(text, code);
    request_.icon = icon;
  }

  DialogRequest request_;

  test::TempFolder folder_;
  platform::FakeEnv env_;
  // Built from env_ and folder_, which are declared above it and so exist first; the folder is
  // also where icon pictures are written.
  data::Context ctx_{env_, folder_.path()};
};

// Gives an empty string when the slot has no caption label, so a missing slot compares as having
// no caption.
QString caption_of(const QWidget& dialog, int slot) {
  auto* caption = qobject_cast<QLabel*>(test::find_child(dialog, "li_prog", slot));
  return caption ? caption->text() : QString();
}

// A slot counts as shown only when its button exists and is visible.
bool slot_shown(const QWidget& dialog, int slot) {
  QWidget* button = test::find_child(dialog, "bt_prog", slot);
  return button && button->isVisible();
}

TEST_F(Form97Test, LoadingShowsTheRequest) {
  const struct {
    const char* text;
    int code;
    const char* message;
    std::optional<const char*> input;  // the input box, when shown
    QStringList captions;              // of slots 1, 4, 5, 6 when shown
  } kCases[] = {
      {"ON|Consulter la caisse ?", 4, "Consulter la caisse ?", std::nullopt,
       {"", "Non", "", "Oui"}},
      {"Export terminé", 0, "Export terminé", std::nullopt,
       {"Valider", "", "", ""}},
      {"Entrez le nom du magasin ?", 129, "Entrez le nom du magasin ?", "",
       {"", "", "Annuler", "Valider"}},
      {"Nom ?|Boulangerie", 129, "Nom ?", "Boulangerie",
       {"", "", "Annuler", "Valider"}},
      // Only the first "|" splits.
      {"Dossier ?|C:\\caisse|2", 129, "Dossier ?", "C:\\caisse|2",
       {"", "", "Annuler", "Valider"}},
      // A plain message keeps its "|".
      {"Fichier a|b", 0, "Fichier a|b", std::nullopt, {"Valider", "", "", ""}},
      {"ON|Nom ?|Paul", 132, "Nom ?", "Paul", {"", "Non", "", "Oui"}},
      // Codes that would leave no button get the message's "Valider".
      {"Sans préfixe", 4, "Sans préfixe", std::nullopt, {"Valider", "", "", ""}},
      {"Code inconnu", 37, "Code inconnu", std::nullopt, {"Valider", "", "", ""}},
      {"La date \r\n' 1 '\r\n saisie est incorrecte !", 0,
       "La date \n' 1 '\n saisie est incorrecte !", std::nullopt,
       {"Valider", "", "", ""}},
  };
  constexpr int kSlots[] = {1, 4, 5, 6};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    request(c.text, c.code);
    // Each case builds a fresh dialog, and show() is needed before isVisible reports the laid-out
    // state.
    Form97 dialog(ctx_, request_);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>("text1")->text(), QString::fromUtf8(c.message));
    auto* text2 = dialog.findChild<QLineEdit*>("Text2");
    EXPECT_EQ(text2->isVisible(), c.input.has_value());
    if (c.input) {
      EXPECT_EQ(text2->text(), QString::fromUtf8(*c.input));
      // The default text starts fully selected, so the first key typed replaces it.
      EXPECT_EQ(text2->selectedText(), text2->text());  // typing replaces it
    }
    for (int i = 0; i < 4; ++i) {
      // An empty expected caption means the slot must be hidden.
      const bool shown = !c.captions[i].isEmpty();
      EXPECT_EQ(slot_shown(dialog, kSlots[i]), shown) << "slot " << kSlots[i];
      if (shown) {
        EXPECT_EQ(caption_of(dialog, kSlots[i]), c.captions[i]);
      }
    }
  }
}

TEST_F(Form97Test, ButtonsSitAtTheirPlaces) {
  request("Nom ?", 129);
  Form97 dialog(ctx_, request_);
  // Size and places are given in twips and converted with the platform's own rule, so the check
  // holds whatever that rule is.
  EXPECT_EQ(dialog.size(), QSize(platform::twips_to_pixels(9930),
                                 platform::twips_to_pixels(6825)));
  const struct {
    int slot;
    int left;
  } kPlaces[] = {{1, 8040}, {4, 6900}, {5, 6900}, {6, 8040}};
  for (const auto& p : kPlaces) {
    QWidget* button = test::find_child(dialog, "bt_prog", p.slot);
    ASSERT_NE(button, nullptr) << p.slot;
    // All four buttons share the top 4860. Slot 1 stands at the same left as slot 6, and slot 4 at
    // the same left as slot 5.
    EXPECT_EQ(button->pos(), QPoint(platform::twips_to_pixels(p.left),
                                    platform::twips_to_pixels(4860)));
  }
}

// The ways a test closes the dialog: Return, Escape, a click on a slot's button or caption, or a
// double-click on the message.
enum class Act { kEnter, kEscape, kButton, kCaption, kDoubleClickMessage };

TEST_F(Form97Test, EachWayOfClosingGivesItsAnswer) {
  const struct {
    const char* text;
    int code;
    std::optional<QString> typed;  // into Text2 before acting
    Act act;
    int slot;
    int expected_code;
    const char* expected_text;
  } kCases[] = {
      {"ON|Consulter ?", 4, std::nullopt, Act::kEnter, 0, 6, ""},
      {"ON|Consulter ?", 4, std::nullopt, Act::kButton, 6, 6, ""},
      {"ON|Consulter ?", 4, std::nullopt, Act::kEscape, 0, 2, ""},
      // "Non" leaves the text as the caller set it.
      {"ON|Consulter ?", 4, std::nullopt, Act::kButton, 4, 7, "ON|Consulter ?"},
      {"ON|Consulter ?", 4, std::nullopt, Act::kCaption, 4, 7, "ON|Consulter ?"},
      {"ON|Consulter ?", 4, std::nullopt, Act::kDoubleClickMessage, 0, 7, ""},
      {"Export terminé", 0, std::nullopt, Act::kEnter, 0, 1, ""},
      {"Export terminé", 0, std::nullopt, Act::kButton, 1, 1, ""},
      {"Export terminé", 0, std::nullopt, Act::kCaption, 1, 1, ""},
      {"Export terminé", 0, std::nullopt, Act::kEscape, 0, 2, ""},
      {"Export terminé", 0, std::nullopt, Act::kDoubleClickMessage, 0, 7, ""},
      {"Nom ?", 129, "  Chez Paul ", Act::kEnter, 0, 6, "  Chez Paul "},
      {"Nom ?", 129, "  Chez Paul ", Act::kButton, 6, 6, "  Chez Paul "},
      {"Nom ?", 129, "Chez Paul", Act::kButton, 5, 2, ""},
      {"Nom ?", 129, "Chez Paul", Act::kEscape, 0, 2, ""},
      {"Nom ?", 129, "Chez Paul", Act::kDoubleClickMessage, 0, 7, ""},
      {"Nom ?|Boulangerie", 129, std::nullopt, Act::kEnter, 0, 6, "Boulangerie"},
      {"Nom ?|Boulangerie", 129, "Épicerie", Act::kEnter, 0, 6, "Épicerie"},
      // Text outside code page 1252 comes back whole; the codec replaces it
      // where it is stored.
      {"Nom ?", 129, "日本 😀", Act::kEnter, 0, 6, "日本 😀"},
      {"Nom ?", 129, QString(100, '9'), Act::kEnter, 0, 6,
       "9999999999999999999999999999999999999999999999999999999999999999999999"
       "999999999999999999999999999999"},
      // Control characters other than Backspace are not taken.
      {"Nom ?", 129, QStringLiteral("a\x01\x16\x1b" "b\tc"), Act::kEnter, 0, 6,
       "abc"},
  };
  for (const auto& c : kCases) {
    // The trace names the text, the typed input and the act, since several cases share one text.
    SCOPED_TRACE(std::string(c.text) + " / " +
                 (c.typed ? c.typed->toStdString() : std::string("-")) +
                 " / act " + std::to_string(static_cast<int>(c.act)));
    request(c.text, c.code);
    DialogAnswers answers;
    // Runs on the dialog ask() opens: it types first when the case has input, then closes the
    // dialog the case's way.
    answers.then([&c](QWidget* dialog) {
      if (c.typed) {
        auto* box = dialog->findChild<QLineEdit*>("Text2");
        test::type_text(box, *c.typed);
      }
      switch (c.act) {
        case Act::kEnter:
          DialogAnswers::press(Qt::Key_Return)(dialog);
          break;
        case Act::kEscape:
          DialogAnswers::press(Qt::Key_Escape)(dialog);
          break;
        case Act::kButton:
          DialogAnswers::click("bt_prog", c.slot)(dialog);
          break;
        case Act::kCaption:
          DialogAnswers::click("li_prog", c.slot)(dialog);
          break;
        case Act::kDoubleClickMessage:
          DialogAnswers::double_click("text1")(dialog);
          break;
      }
    });
    // ask returns once the queued action has closed the dialog.
    const DialogResult answer = ask(ctx_, nullptr, request_);
    EXPECT_EQ(answer.code, c.expected_code);
    // A result without text is compared as the request's own text. So the "Non" cases expect the
    // original string, while the others expect the text the dialog set.
    EXPECT_EQ(answer.text.value_or(std::string(c.text)), c.expected_text);
    // No pending answers left shows the queued action was taken by the dialog.
    EXPECT_EQ(answers.pending(), 0u);
  }
}

TEST_F(Form97Test, TheInputBoxTakesPrintableCharactersAndEditingKeys) {
  request("Dossier ?|C:\\caisse", 129);
  Form97 dialog(ctx_, request_);
  dialog.show();
  auto* box = dialog.findChild<QLineEdit*>("Text2");
  box->setFocus();
  // The cursor moves to the end without selecting, so Backspace removes the final "e" of "caisse"
  // before "E" is typed.
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  test::type_text(box, "E");
  EXPECT_EQ(box->text(), "C:\\caissE");
  // A pasted text loses its line breaks and tabs.
  QApplication::clipboard()->setText("\\poste\t2\r\n");
  box->paste();
  EXPECT_EQ(box->text(), "C:\\caissE\\poste2");
}

TEST_F(Form97Test, AnIconBlinksFromItsPictureFile) {
  // The picture is written before the dialog is built, so loading icon 57 finds it.
  folder_.write("fc_img_057.gif", gif_picture(40, 30));
  request("Date incorrecte", 0, 57);
  Form97 dialog(ctx_, request_);
  dialog.show();
  auto* image4 = dialog.findChild<QLabel*>("Image4");
  ASSERT_FALSE(image4->pixmap().isNull()) << "the GIF reader is missing";
  EXPECT_EQ(image4->pixmap().size(), QSize(40, 30));
  // The icon is centred on x = 1650 twips: half its 40-pixel width, 20, comes off the left. Its
  // top is at 2070 twips.
  EXPECT_EQ(image4->geometry(),
            QRect(platform::twips_to_pixels(1650) - 20,
                  platform::twips_to_pixels(2070), 40, 30));
  auto* timer1 = dialog.findChild<QTimer*>("Timer1");
  EXPECT_TRUE(timer1->isActive());
  // The icon toggles once a second. Below, blink_icon is called directly instead of waiting for
  // the timer.
  EXPECT_EQ(timer1->interval(), 1000);
  EXPECT_TRUE(image4->isVisible());
  // Each call flips visibility, so two calls bring it back.
  dialog.blink_icon();
  EXPECT_FALSE(image4->isVisible());
  dialog.blink_icon();
  EXPECT_TRUE(image4->isVisible());
}

TEST_F(Form97Test, AMissingPictureLeavesABlankIconThatStillBlinks) {
  request("Date incorrecte", 0, 58);
  Form97 dialog(ctx_, request_);
  dialog.show();
  // No file exists for icon 58, so the label has no picture, yet the timer still runs.
  EXPECT_TRUE(dialog.findChild<QLabel*>("Image4")->pixmap().isNull());
  EXPECT_TRUE(dialog.findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(Form97Test, NoIconNoBlinking) {
  // A picture exists for 0, so the test shows that icon 0 means no icon at all, not a missing
  // file.
  folder_.write("fc_img_000.gif", gif_picture(4, 4));
  request("Export terminé", 0, 0);
  Form97 dialog(ctx_, request_);
  dialog.show();
  EXPECT_FALSE(dialog.findChild<QLabel*>("Image4")->isVisible());
  EXPECT_FALSE(dialog.findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(Form97Test, TheBusyPointerIsBackAfterEveryClosing) {
  for (const Act act : {Act::kEnter, Act::kDoubleClickMessage}) {
    // A wait cursor is pushed before each round, as a caller busy when it asks would have.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    request("Export terminé", 0);
    // BlankCursor is only a starting value; finding an arrow afterwards shows the action ran and
    // read the pointer.
    Qt::CursorShape during = Qt::BlankCursor;
    DialogAnswers answers;
    answers.then([&](QWidget* dialog) {
      during = QGuiApplication::overrideCursor()->shape();
      if (act == Act::kEnter) {
        DialogAnswers::press(Qt::Key_Return)(dialog);
      } else {
        DialogAnswers::double_click("text1")(dialog);
      }
    });
    static_cast<void>(ask(ctx_, nullptr, request_));
    // While the dialog is open, the pointer is an arrow.
    EXPECT_EQ(during, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // After ask, the wait cursor is on top again, and one restore then empties the stack. So ask
    // pushed and popped exactly one cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST_F(Form97Test, AWrongDateIsToldWithTheDateIcon) {
  folder_.write("fc_img_057.gif", gif_picture(8, 8));
  DialogAnswers answers;
  bool icon_shown = false;
  answers.then(DialogAnswers::inspect_then(
      [&](QWidget* dialog) {
        // Inspected before the Return key closes the dialog.
        icon_shown = !dialog->findChild<QLabel*>("Image4")->pixmap().isNull();
      },
      DialogAnswers::press(Qt::Key_Return)));
  // April has 30 days, so 31-04-2020 is refused and the dialog shows, with icon 57 from the
  // picture written above.
  EXPECT_FALSE(verifie_date(ctx_, nullptr, "31-04-2020"));
  EXPECT_TRUE(icon_shown);
  EXPECT_EQ(answers.messages(),
            QStringList{"La date \n' 31-04-2020 '\n saisie est incorrecte !"});
  EXPECT_TRUE(verifie_date(ctx_, nullptr, "30-04-2020"));  // no dialog
}

}  // namespace
}  // namespace mdc::ui

/*
 * Tests the period chooser dialog, which shows a start and an end date in the boxes Text1 and
 * Text2, two month calendars, a month list, a year list and seven preset buttons. It loads its
 * boxes from the stored chosen-period record, a ten-character start followed by a ten-character
 * end. Validation checks both dates, reports each bad one in a message box and resets the boxes to
 * today. Otherwise it accepts, writes the record and hands the period back through chosen(). Every
 * test runs on a fake clock set to Monday 7 December 2026, with register settings opened in the
 * fixture's constructor before any dialog reads them.
 */
#include "monitors/ch_perio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/settings.h"
#include "platform/core/fake_env.h"
#include "platform/qt/month_calendar.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using namespace std::chrono;
using test::DialogAnswers;

// Monday 7 December 2026.
constexpr platform::LocalDateTime kMonday{2026, 12, 7, 9, 0, 0};

class ChPerioTest : public ::testing::Test {
 protected:
  // The register settings are opened before any test stores or reads the chosen-period record.
  ChPerioTest() { data::open_register_settings(ctx_); }

  void store(std::string_view period) {
    ASSERT_TRUE(data::write_register_setting(ctx_, data::kChosenPeriodRecord, period));
  }
  std::string record40() {
    return data::read_register_setting(ctx_, data::kChosenPeriodRecord);
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{kMonday};
  data::Context ctx_{env_, folder_.path()};
};

QLineEdit* box(const QWidget& w, const char* name) {
  return w.findChild<QLineEdit*>(name);
}
QString text_of(const QWidget& w, const char* name) { return box(w, name)->text(); }

// A chosen period as one text, start then end; empty when none.
std::string joined(const std::optional<PeriodTexts>& period) {
  // The two texts are joined to match the stored form, for example "01-05-2020" and "31-05-2020"
  // give "01-05-202031-05-2020".
  return period ? period->start + period->end : std::string();
}
platform::MonthCalendar* calendar(const QWidget& w, const char* name) {
  return w.findChild<platform::MonthCalendar*>(name);
}
void click(const QWidget& w, const char* name, int index = test::kNoIndex) {
  QWidget* control = test::find_child(w, name, index);
  ASSERT_NE(control, nullptr) << name << " " << index;
  QTest::mouseClick(control, Qt::LeftButton);
}
// A click on a day of a calendar, as the user makes it.
void click_day(platform::MonthCalendar* view, year_month_day day) {
  // set_value followed by emitting clicked mirrors the order of a real click, so the dialog's
  // handler sees the calendar already on the new day.
  view->set_value(day);
  emit view->clicked(view->selectedDate());
}
void set_boxes(ChPerio& w, const QString& start, const QString& end) {
  box(w, "Text1")->setText(start);
  box(w, "Text2")->setText(end);
}

TEST_F(ChPerioTest, LoadsListsOnTheCurrentMonthThenTheStoredPeriod) {
  store("01-05-202031-05-2020");
  ChPerio w(ctx_);
  EXPECT_EQ(w.windowTitle(), "Choix d'une periode");
  auto* list1 = w.findChild<QListWidget*>("List1");
  auto* list2 = w.findChild<QListWidget*>("List2");
  // The year list runs from 2015 up to the current year (12 entries for 2026). Both lists open on
  // the current year and month rather than on the stored period.
  ASSERT_EQ(list1->count(), 12);
  EXPECT_EQ(list1->item(1)->text(), "Février");
  EXPECT_EQ(list1->item(7)->text(), "Aout");
  EXPECT_EQ(list1->item(11)->text(), "Décembre");
  ASSERT_EQ(list2->count(), 12);
  EXPECT_EQ(list2->item(0)->text(), "2015");
  EXPECT_EQ(list2->item(11)->text(), "2026");
  EXPECT_EQ(list2->currentRow(), 11);
  EXPECT_EQ(list1->currentRow(), 11);
  EXPECT_EQ(text_of(w, "Text1"), "01-05-2020");
  EXPECT_EQ(text_of(w, "Text2"), "31-05-2020");
  EXPECT_EQ(calendar(w, "MonthView1")->value(), 2020y / May / 1);
  EXPECT_EQ(calendar(w, "MonthView2")->value(), 2020y / May / 31);
}

TEST_F(ChPerioTest, ABlankStoredPeriodShowsTodayInTheCalendarsOnly) {
  store("");
  ChPerio w(ctx_);
  // An empty record comes back as ten spaces in the start box. Only the calendars fall back to
  // today.
  EXPECT_EQ(text_of(w, "Text1"), "          ");
  EXPECT_EQ(calendar(w, "MonthView1")->value(), 2026y / December / 7);
  EXPECT_EQ(calendar(w, "MonthView2")->value(), 2026y / December / 7);
  // Validating blank boxes turns both dates into today's and accepts.
  w.validate();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(joined(w.chosen()), "07-12-202607-12-2026");
}

TEST_F(ChPerioTest, AStoredPeriodIsShownAsStoredNotNormalised) {
  store("1/5/2020  310520    ");
  ChPerio w(ctx_);
  EXPECT_EQ(text_of(w, "Text1"), "1/5/2020  ");
  EXPECT_EQ(text_of(w, "Text2"), "310520    ");
  // 1/5/2020 reads as day 15 of month 20 of 2020, that is August 2021.
  EXPECT_EQ(calendar(w, "MonthView1")->value(), 2021y / August / 15);
  // "310520" reads as day 31, month 05, year 2020 in six-digit form.
  EXPECT_EQ(calendar(w, "MonthView2")->value(), 2020y / May / 31);
}

TEST_F(ChPerioTest, ADateBeyondTheCalendarsShowsTheirNearestDay) {
  store("01-00-000031-12-9999");  // December of the year before year 0
  ChPerio w(ctx_);
  // The calendars clamp to their range, from 1900-01-01 to 2040-12-31, so out-of-range dates show
  // as the nearest end.
  EXPECT_EQ(calendar(w, "MonthView1")->value(), 1900y / January / 1);
  EXPECT_EQ(calendar(w, "MonthView2")->value(), 2040y / December / 31);
}

TEST_F(ChPerioTest, RandomBytesInRecord40LoadAndValidateToToday) {
  store(std::string("\x01\xFE" "9\x00\x80\x7F\xA0x4\n", 10) +
        std::string(10, '\xFF'));
  ChPerio w(ctx_);
  // The stored bytes are not normalised: the box shows them as loaded.
  EXPECT_EQ(text_of(w, "Text1"), QString::fromUtf8("\xC3\xBE" "9\xE2\x82\xAC\xC2\xA0x4"));
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));  // "94" is no date
  w.validate();
  EXPECT_EQ(answers.messages(),
            QStringList{"La date \n' 94 '\n saisie est incorrecte !"});
  EXPECT_NE(w.result(), QDialog::Accepted);
  // A failed validation puts today into both boxes, so the second validate succeeds with
  // 07-12-2026 for both dates.
  EXPECT_EQ(text_of(w, "Text1"), "07-12-2026");
  EXPECT_EQ(text_of(w, "Text2"), "07-12-2026");
  w.validate();
  EXPECT_EQ(joined(w.chosen()), "07-12-202607-12-2026");
}

TEST_F(ChPerioTest, ListsGiveTheWholeMonth) {
  ChPerio w(ctx_);
  w.show();
  auto* list1 = w.findChild<QListWidget*>("List1");
  auto* list2 = w.findChild<QListWidget*>("List2");
  const struct {
    int month_row;
    int year_row;
    const char* start;
    const char* end;
  } kCases[] = {
      {1, 9, "01-02-2024", "29-02-2024"},
      {1, 8, "01-02-2023", "28-02-2023"},
      {11, 0, "01-12-2015", "31-12-2015"},
  };
  for (const auto& c : kCases) {
    list2->setCurrentRow(c.year_row);
    list1->setCurrentRow(c.month_row);
    EXPECT_EQ(text_of(w, "Text1"), c.start);
    EXPECT_EQ(text_of(w, "Text2"), c.end);
  }
  // A user's click on a year.
  set_boxes(w, "", "");
  QListWidgetItem* item = list2->item(9);
  QTest::mouseClick(list2->viewport(), Qt::LeftButton, {},
                    list2->visualItemRect(item).center());
  EXPECT_EQ(text_of(w, "Text1"), "01-12-2024");
  EXPECT_EQ(text_of(w, "Text2"), "31-12-2024");
}

TEST_F(ChPerioTest, EveryPartOfAPresetButtonRunsIt) {
  ChPerio w(ctx_);
  const struct {
    int preset;
    const char* caption;
    const char* start;
    const char* end;
  } kCases[] = {
      {0, "Hier", "06-12-2026", "06-12-2026"},
      {1, "Aujourd'hui", "07-12-2026", "07-12-2026"},
      {2, "La Semaine Dernière", "30-11-2026", "06-12-2026"},
      {3, "Cette Semaine", "07-12-2026", "13-12-2026"},
      {4, "2025", "01-01-2025", "31-12-2025"},
      {5, "2026", "01-01-2026", "31-12-2026"},
  };
  for (const auto& c : kCases) {
    auto* caption = qobject_cast<QLabel*>(test::find_child(w, "perij", c.preset));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), c.caption);
    auto* picture = qobject_cast<QLabel*>(test::find_child(w, "minni", c.preset));
    EXPECT_FALSE(picture->pixmap().isNull()) << c.preset;
    // The button, its caption and its picture each run the same preset. The boxes are set to junk
    // first so that each part is shown to overwrite them.
    for (const char* part : {"perii", "perij", "minni"}) {
      set_boxes(w, "x", "y");
      click(w, part, c.preset);
      EXPECT_EQ(text_of(w, "Text1"), c.start) << part << " " << c.preset;
      EXPECT_EQ(text_of(w, "Text2"), c.end) << part << " " << c.preset;
    }
  }
}

TEST_F(ChPerioTest, EverythingStartsAtTheJournalsFirstRecord) {
  fixtures::JournalWriter journal(folder_.file("W_CAI028.WDO"));
  for (const char* date : {"03-01-2019", "04-01-2019"}) {
    fixtures::Ticket ticket;
    ticket.date = date;
    ticket.time = "10:00";
    ticket.amount = 12.5;
    journal.add(ticket);
  }
  ASSERT_TRUE(journal.finish());
  ChPerio w(ctx_);
  // Preset 6 runs from the date of the journal's first record (03-01-2019) up to today.
  click(w, "perij", 6);
  EXPECT_EQ(text_of(w, "Text1"), "03-01-2019");
  EXPECT_EQ(text_of(w, "Text2"), "07-12-2026");
}

TEST_F(ChPerioTest, EverythingOnAnEmptyJournalBecomesTodayAtValidation) {
  ChPerio w(ctx_);
  click(w, "perii", 6);
  // With no journal records, preset 6 has no start and leaves the start box empty. Validation then
  // turns it into today.
  EXPECT_EQ(text_of(w, "Text1"), "");
  click(w, "bt_prog", 0);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(joined(w.chosen()), "07-12-202607-12-2026");
}

TEST_F(ChPerioTest, CalendarClicksFillTheBoxes) {
  ChPerio w(ctx_);
  auto* view1 = calendar(w, "MonthView1");
  auto* view2 = calendar(w, "MonthView2");
  view2->set_value(2026y / March / 10);
  // A start after the end's calendar moves the end with it.
  click_day(view1, 2026y / March / 20);
  EXPECT_EQ(text_of(w, "Text1"), "20-03-2026");
  EXPECT_EQ(text_of(w, "Text2"), "20-03-2026");
  EXPECT_EQ(view2->value(), 2026y / March / 20);
  // An end before the start brings the start to it; the first calendar
  // stays.
  click_day(view2, 2026y / March / 5);
  EXPECT_EQ(text_of(w, "Text1"), "05-03-2026");
  EXPECT_EQ(text_of(w, "Text2"), "05-03-2026");
  EXPECT_EQ(view1->value(), 2026y / March / 20);
  // A start before the end changes only the start.
  click_day(view1, 2026y / February / 1);
  EXPECT_EQ(text_of(w, "Text1"), "01-02-2026");
  EXPECT_EQ(text_of(w, "Text2"), "05-03-2026");
}

TEST_F(ChPerioTest, ValidationStoresAndHandsBackThePeriod) {
  ChPerio w(ctx_);
  w.show();
  // Dates typed as "010520" or with slashes are normalised to dd-mm-yyyy at validation.
  set_boxes(w, "010520", "31/05/2020");
  click(w, "li_prog", 0);  // the caption counts as the button
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(joined(w.chosen()), "01-05-202031-05-2020");
  // The stored record is the normalised text, the same as the period handed back.
  EXPECT_EQ(record40(), "01-05-202031-05-2020");
  EXPECT_TRUE(w.period_stored());
}

TEST_F(ChPerioTest, AFailedWriteStillHandsBackThePeriod) {
  ChPerio w(ctx_);
  set_boxes(w, "01-05-2020", "31-05-2020");
  // Makes the next write fail, so the period is still returned while period_stored() reports that
  // it was not saved.
  env_.fail_write(1);
  w.validate();
  EXPECT_EQ(joined(w.chosen()), "01-05-202031-05-2020");
  EXPECT_FALSE(w.period_stored());
}

TEST_F(ChPerioTest, TwoWrongDatesGiveTwoMessagesAndTheChooserStaysOpen) {
  ChPerio w(ctx_);
  w.show();
  // April has 30 days and 2021 is not a leap year, so both dates are rejected, one message each.
  set_boxes(w, "31-04-2020", "29-02-2021");
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return))
      .then(DialogAnswers::press(Qt::Key_Return));
  click(w, "bt_prog", 0);
  EXPECT_EQ(answers.messages(),
            (QStringList{"La date \n' 31-04-2020 '\n saisie est incorrecte !",
                         "La date \n' 29-02-2021 '\n saisie est incorrecte !"}));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "12");
  // After the messages both boxes hold today and nothing is chosen, while the dialog stays open
  // for another try.
  EXPECT_EQ(text_of(w, "Text1"), "07-12-2026");
  EXPECT_EQ(text_of(w, "Text2"), "07-12-2026");
  EXPECT_FALSE(w.chosen());
}

TEST_F(ChPerioTest, AnythingTypedEndsAsADateOrToday) {
  ChPerio w(ctx_);
  w.show();
  box(w, "Text1")->clear();
  box(w, "Text2")->clear();
  // Typed text of any script that is no date ends as today at validation, as does plain "abc".
  test::type_text(box(w, "Text1"), "日本 😀 ﾃｽﾄ");
  test::type_text(box(w, "Text2"), "abc");
  w.validate();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(record40(), "07-12-202607-12-2026");
}

TEST_F(ChPerioTest, LeavingABoxChecksBothDates) {
  ChPerio w(ctx_);
  w.show();
  QApplication::setActiveWindow(&w);
  set_boxes(w, "10-05-2020", "01-05-2020");
  box(w, "Text1")->setFocus();
  // Leaving a box checks both dates. A start later than the end is brought down to the end.
  box(w, "Text2")->setFocus();
  EXPECT_EQ(text_of(w, "Text1"), "01-05-2020");

  // A wrong date is told once: the box losing the focus to the message
  // does not check again.
  set_boxes(w, "31-04-2020", "30-04-2020");
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));
  box(w, "Text1")->setFocus();
  box(w, "Text2")->setFocus();
  EXPECT_EQ(answers.messages().size(), 1);
  // As typed, 31-04-2020 stands for 1 May, later than the end.
  EXPECT_EQ(text_of(w, "Text1"), "30-04-2020");
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "1");
}

TEST_F(ChPerioTest, AFocusedBoxHasItsDateSelected) {
  ChPerio w(ctx_);
  w.show();
  QApplication::setActiveWindow(&w);
  set_boxes(w, "01-05-2020", "31-05-2020");
  box(w, "Text2")->setFocus();
  QApplication::processEvents();
  // Focusing a box selects its whole date, so typing replaces it.
  EXPECT_EQ(box(w, "Text2")->selectedText(), "31-05-2020");
}

TEST_F(ChPerioTest, EnterAndEscapeActWhereverTheFocusIs) {
  {
    ChPerio w(ctx_);
    w.show();
    set_boxes(w, "01-05-2020", "31-05-2020");
    // Return on the month list accepts, storing 01-05-2020 to 31-05-2020.
    QTest::keyClick(w.findChild<QListWidget*>("List1"), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  {
    ChPerio w(ctx_);
    w.show();
    set_boxes(w, "01-06-2020", "30-06-2020");
    // Escape on a calendar rejects without storing, so the record keeps the May period from the
    // first block.
    QTest::keyClick(calendar(w, "MonthView1"), Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.chosen());
  }
  EXPECT_EQ(record40(), "01-05-202031-05-2020");
}

TEST_F(ChPerioTest, CancelKeepsTheLastValidatedPeriodForTheNextOpening) {
  {
    ChPerio w(ctx_);
    set_boxes(w, "01-05-2020", "31-05-2020");
    w.validate();
  }
  {
    ChPerio w(ctx_);
    set_boxes(w, "01-01-2021", "31-01-2021");
    // bt_prog(1) is the cancel button: it rejects and leaves the record as the last validated
    // period.
    click(w, "bt_prog", 1);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.chosen());
  }
  EXPECT_EQ(record40(), "01-05-202031-05-2020");
  ChPerio next(ctx_);
  EXPECT_EQ(text_of(next, "Text1"), "01-05-2020");
  EXPECT_EQ(text_of(next, "Text2"), "31-05-2020");
}

TEST_F(ChPerioTest, ChoosePeriodRunsTheChooserModally) {
  DialogAnswers answers;
  // The first answer types the start and tabs to the end box. The second types the end and presses
  // Return, which validates the modal dialog.
  answers.then(DialogAnswers::type_into("Text1", "01052020", Qt::Key_Tab))
      .then(DialogAnswers::type_into("Text2", "31052020", Qt::Key_Return));
  EXPECT_EQ(joined(choose_period(ctx_, nullptr)), "01-05-202031-05-2020");
  // No queued answers are left, so each was used exactly once.
  EXPECT_EQ(answers.pending(), 0u);
}

// Tab goes through the chooser as it stands: the presets left to right, each
// month's box, calendar and list, then the button bar; the chooser opens
// with the focus where it had it.
TEST_F(ChPerioTest, TabFollowsTheChooserOnScreenOrder) {
  const struct {
    const char* situation;
    const char* stored;
    const char* order;
  } kCases[] = {
      {"no stored period", nullptr,
       "Text1, Text2, qt_calendar_calendarview, qt_calendar_calendarview, List1, "
       "List2, perii(0), perii(1), perii(2), perii(3), perii(4), perii(5), "
       "perii(6), bt_prog(1), bt_prog(0)"},
      {"a stored period", "01-05-202031-05-2020",
       "Text1, Text2, qt_calendar_calendarview, qt_calendar_calendarview, List1, "
       "List2, perii(0), perii(1), perii(2), perii(3), perii(4), perii(5), "
       "perii(6), bt_prog(1), bt_prog(0)"},
  };
  for (const auto& c : kCases) {
    // The cases do not clear the record between them, so the second runs with the stored period
    // left in place.
    if (c.stored) store(c.stored);
    ChPerio w(ctx_);
    EXPECT_EQ(test::tab_chain(w).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::monitors

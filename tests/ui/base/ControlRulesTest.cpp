/*
 * Checks the rules for typed input and then the text box that applies them. The first tests call
 * the functions directly, judging dates against a day and price rights against a user session that
 * are passed in. The text box tests go the whole way: field type, text, confirm(), then value,
 * text and messages. They work on a fixed today, which all boxes share and which is set and reset
 * around each test.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/DateRules.h"
#include "ui/base/FieldText.h"
#include "ui/base/PriceMask.h"
#include "ui/base/TimeMask.h"

#include <gtest/gtest.h>

namespace mivo::ui {
namespace {

db::FieldMeta field(db::FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta f;
    f.name = QStringLiteral("x");
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

TEST(GermanNumberInput, ParsesAndRoundsByFieldType) {
    struct Case {
        const char* typed;
        db::FieldMeta field;
        bool ok;
        double value;
    };
    // A point is read by what follows it: three digits make it a group point, so "1.234" is 1234,
    // while "1.5" is one and a half. Surplus decimals are rounded to the field, giving 3 for "2,5"
    // in an Integer. Empty text counts as 0 and is no error.
    const Case cases[] = {
        {"1.234,56", field(db::FieldType::Numeric, 10, 2), true, 1234.56},
        {"-3,5", field(db::FieldType::Numeric, 10, 2), true, -3.5},
        {"1.234", field(db::FieldType::Numeric, 10, 2), true, 1234},    // group point
        {"1.5", field(db::FieldType::Numeric, 10, 2), true, 1.5},       // decimal point typed by habit
        {"2,345", field(db::FieldType::Numeric, 10, 2), true, 2.35},    // rounded half away
        {"  7 ", field(db::FieldType::Integer), true, 7},
        {"2,5", field(db::FieldType::Integer), true, 3},
        {"12,3456", field(db::FieldType::Currency), true, 12.3456},
        {"", field(db::FieldType::Numeric, 10, 2), true, 0},
        {"12a", field(db::FieldType::Numeric, 10, 2), false, 0},
        {"1,2,3", field(db::FieldType::Numeric, 10, 2), false, 0},
        {"123456,78", field(db::FieldType::Numeric, 6, 2), false, 0},  // does not fit N(6,2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ParsedText p = parseFieldText(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(p.ok, c.ok) << p.error.toStdString();
        if (c.ok)
            EXPECT_DOUBLE_EQ(p.value.toDouble(), c.value);
        else
            EXPECT_FALSE(p.error.isEmpty());
    }
}

// The widest amounts as typed: every digit reaches the value, none is lost to binary floating point.
TEST(GermanNumberInput, TheWidestAmountsKeepEveryTypedDigit) {
    // The first amount has 18 significant digits, more than a double can hold, which is why the
    // stored value is compared as decimal text. The Currency case shows that display and value
    // differ: ",5678" is kept, ",57" is shown. A Numeric field shows all its decimals, so "-0,1"
    // with seven becomes "-0,1000000".
    const struct {
        const char* typed;
        db::FieldMeta field;
        const char* stored;  // the exact decimal of the value
        const char* shown;
    } cases[] = {
        {"12345678901234,5678", field(db::FieldType::Numeric, 19, 4), "12345678901234.5678", "12345678901234,5678"},
        {"12.345.678.901.234,5678", field(db::FieldType::Currency), "12345678901234.5678", "12345678901234,57"},
        {"-0,1", field(db::FieldType::Numeric, 15, 7), "-0.1000000", "-0,1000000"},
        {"9999999999,9999", field(db::FieldType::Numeric, 15, 4), "9999999999.9999", "9999999999,9999"},
        {"123456789012", field(db::FieldType::Numeric, 12, 0), "123456789012", "123456789012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ParsedText p = parseFieldText(c.field, QString::fromLatin1(c.typed));
        ASSERT_TRUE(p.ok) << p.error.toStdString();
        EXPECT_EQ(p.value.toDecimal().toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(formatFieldValue(c.field, p.value), QString::fromLatin1(c.shown));
    }
}

TEST(GermanNumberInput, ShownTextParsesBackToTheSameValue) {
    const db::FieldMeta n = field(db::FieldType::Numeric, 12, 2);
    // Each value has at most two decimals, as the field does; a third would be rounded away in the
    // shown text and could not come back.
    for (double v : {0.0, 1234.5, -0.25, 999999.99}) {
        const QString shown = formatFieldValue(n, db::Value::numeric(v, 2));
        EXPECT_DOUBLE_EQ(parseFieldText(n, shown).value.toDouble(), v) << shown.toStdString();
    }
    EXPECT_EQ(formatFieldValue(n, db::Value::numeric(1234.5, 2)), QStringLiteral("1234,50"));
    EXPECT_EQ(formatFieldValue(field(db::FieldType::Date), db::Value::empty(db::FieldType::Date)), QString());
    EXPECT_EQ(formatFieldValue(field(db::FieldType::Date), db::Value(QDate(2024, 3, 1))), QStringLiteral("01.03.2024"));
}

TEST(DateInput, AcceptsGermanFormsAndRefusesImpossibleDates) {
    // A two-digit year becomes a full one, "24" giving 2024, and eight digits without points are
    // read as day, month, year. "31.02.2024" is refused, not moved on into March.
    const struct {
        const char* typed;
        QDate expected;  // invalid = refused
    } cases[] = {
        {"1.3.2024", QDate(2024, 3, 1)}, {"01.03.24", QDate(2024, 3, 1)}, {"01031999", QDate(1999, 3, 1)},
        {"31.02.2024", QDate()},         {"1.13.2024", QDate()},          {"morgen", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ParsedText p = parseFieldText(field(db::FieldType::Date), QString::fromLatin1(c.typed));
        EXPECT_EQ(p.ok, c.expected.isValid());
        if (p.ok)
            EXPECT_EQ(p.value.toDate(), c.expected);
        else
            EXPECT_EQ(p.error, QStringLiteral("Ungültiges Datum"));
    }
}

TEST(DateChecks, RefuseOutOfRangeAndHintAtChangedPastYears) {
    // A fixed day keeps the limits in place: the last accepted date is 15.06.2126, 100 years ahead
    // to the day, and the hint concerns years before 2026.
    const QDate today(2026, 6, 15);
    struct Case {
        QDate entered, before;
        bool hintEnabled;
        bool accepted;
        const char* error;
        bool hint;
    };
    // Refusal and hint are separate results: a date with a hint is still accepted. The hint needs
    // an earlier year, a date different from the one before, and the option switched on. So
    // 31.12.2025 after 05.01.2026 gets it, and the same date entered over itself does not. An
    // empty date passes.
    const Case cases[] = {
        {QDate(1600, 12, 31), QDate(), true, false, "Ungültiges Datum", false},
        {QDate(1601, 1, 1), QDate(), true, true, "", true},
        {QDate(2126, 6, 15), QDate(), true, true, "", false},  // exactly 100 years ahead
        {QDate(2126, 6, 16), QDate(), true, false, "Dieses Datum liegt sehr weit in der Zukunft!", false},
        {QDate(2025, 12, 31), QDate(2026, 1, 5), true, true, "", true},
        {QDate(2025, 12, 31), QDate(2025, 12, 31), true, true, "", false},  // unchanged
        {QDate(2025, 12, 31), QDate(), false, true, "", false},             // datumhinweis off
        {QDate(2026, 1, 1), QDate(), true, true, "", false},                // this year
        {QDate(), QDate(2020, 1, 1), true, true, "", false},                // emptied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered.toString(Qt::ISODate).toStdString());
        DateCheckOptions o;
        o.pastHintEnabled = c.hintEnabled;
        const DateVerdict v = checkEnteredDate(c.entered, c.before, today, o);
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(v.error, QString::fromUtf8(c.error));
        EXPECT_EQ(v.pastHint, c.hint);
    }
}

TEST(TimeMask, NormalisesTypedTimesAndRefusesOthers) {
    // An empty mask such as "__:__" gives an empty string, which is accepted and differs from the
    // nullopt of a refusal. Missing digits are filled with zeros: "8:5" becomes "08:05" and "7"
    // the full hour "07:00".
    const struct {
        const char* typed;
        const char* expected;  // nullptr = refused
    } cases[] = {
        {"08:30", "08:30"}, {"8:5", "08:05"}, {"0830", "08:30"}, {"8.30", "08:30"}, {"23:59", "23:59"},
        {"__:__", ""},      {":", ""},        {"7", "07:00"},    {"24:00", nullptr}, {"12:60", nullptr},
        {"ab:cd", nullptr}, {"123:00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> t = normalizeTimeText(QString::fromLatin1(c.typed));
        ASSERT_EQ(t.has_value(), c.expected != nullptr);
        if (t) {
            EXPECT_EQ(*t, QString::fromLatin1(c.expected));
        }
    }
}

TEST(PriceMasking, FollowsTheUsersPriceRights) {
    struct Case {
        PriceKind kind;
        bool noSales, noSalesChange, noPurchase, noPurchaseChange;
        bool hidden, readOnly;
    };
    // The flags are prohibitions. A hidden price is also read-only, even without the change
    // prohibition, while a change prohibition alone leaves the price visible. The kind selects
    // which pair counts, and None ignores all four.
    const Case cases[] = {
        {PriceKind::Sales, false, false, false, false, false, false},
        {PriceKind::Sales, true, false, false, false, true, true},
        {PriceKind::Sales, false, true, false, false, false, true},
        {PriceKind::Sales, false, false, true, true, false, false},  // purchase rights do not matter
        {PriceKind::Purchase, false, false, true, false, true, true},
        {PriceKind::Purchase, false, false, false, true, false, true},
        {PriceKind::None, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        frame::UserSession u;
        u.ldarfnichtpreis = c.noSales;
        u.ldarfnichtvkaendern = c.noSalesChange;
        u.ldarfnichtekpreis = c.noPurchase;
        u.ldarfnichtekaendern = c.noPurchaseChange;
        const PriceAccess a = priceAccess(c.kind, u);
        EXPECT_EQ(a.hidden, c.hidden);
        EXPECT_EQ(a.readOnly, c.readOnly);
    }
    EXPECT_EQ(maskedPriceText(QStringLiteral("1234,50")), QStringLiteral("*******"));
}

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override { BaseTextBox::setToday(QDate(2026, 6, 15)); }
    // Today is a static setting of BaseTextBox; without this reset the fixed day would carry over
    // into later tests in the same process.
    void TearDown() override { BaseTextBox::setToday(QDate()); }
    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
};

TEST_F(TextBoxTest, AHiddenPriceNeverHoldsTheValueAndCannotBeEdited) {
    context.context().user.ldarfnichtpreis = true;
    BaseTextBox box;
    box.setFieldType(field(db::FieldType::Numeric, 10, 2));
    box.setValue(db::Value::numeric(1234.5, 2));
    // Masking comes after the value, so the number already held must give way to the stars at
    // once. confirm() then has to leave the masked text unparsed: stars are no number, and reading
    // them back would lose 1234.5.
    box.setPriceKind(PriceKind::Sales);
    EXPECT_EQ(box.text(), QStringLiteral("*******"));
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_TRUE(box.confirm());
    EXPECT_DOUBLE_EQ(box.value().toDouble(), 1234.5);
}

TEST_F(TextBoxTest, AcceptsNoMoreCharactersThanTheFieldWidth) {
    BaseTextBox box;
    box.setFieldType(field(db::FieldType::Character, 5));
    EXPECT_EQ(box.maxLength(), 5);
    box.setText(QStringLiteral("abcdefgh"));
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
    // Typed group points take room too: "1.234.567,89" has 12 characters, though 1234567.89 needs
    // only 10.
    box.setFieldType(field(db::FieldType::Numeric, 10, 2));
    EXPECT_GT(box.maxLength(), 10);  // numbers are limited by their value, not by characters
}

TEST_F(TextBoxTest, RefusedEntriesKeepTextAndValueAndSayWhy) {
    // "01.01.2200" is a real date and gets its own message because it lies beyond 15.06.2126,
    // whereas 1500 is before the earliest accepted year and gets the same text as an impossible
    // date. "25:00" fits the five characters and fails only because istime makes the box check a
    // time.
    const struct {
        db::FieldMeta field;
        bool istime;
        const char* typed;
        const char* message;
    } cases[] = {
        {field(db::FieldType::Date), false, "01.01.1500", "Ungültiges Datum"},
        {field(db::FieldType::Date), false, "01.01.2200", "Dieses Datum liegt sehr weit in der Zukunft!"},
        {field(db::FieldType::Date), false, "32.01.2020", "Ungültiges Datum"},
        {field(db::FieldType::Numeric, 8, 2), false, "zwölf", "Bitte geben Sie eine gültige Zahl ein."},
        {field(db::FieldType::Character, 5), true, "25:00", "Ungültige Uhrzeit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // This inner service receives the messages of one case in place of the fixture's, so the
        // list compared at the end holds just that case's text.
        frame::ScriptedMessageService scripted;
        BaseTextBox box;
        box.istime = c.istime;
        box.setFieldType(c.field);
        const db::Value before = box.value();
        box.setText(QString::fromUtf8(c.typed));
        EXPECT_FALSE(box.confirm());
        EXPECT_EQ(box.value(), before);
        EXPECT_FALSE(box.lChangedReally());
        EXPECT_EQ(scripted.shownTexts(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(TextBoxTest, AChangedDateInAnEarlierYearIsAcceptedWithAHint) {
    BaseTextBox box;
    box.setFieldType(field(db::FieldType::Date));
    box.setText(QStringLiteral("24.12.2025"));
    EXPECT_TRUE(box.confirm());
    EXPECT_EQ(box.value().toDate(), QDate(2025, 12, 24));
    EXPECT_TRUE(box.lChangedReally());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Dieses Datum liegt in der Vergangenheit"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Hinweis"));

    // The same date with lnichtdatum set adds no message, so the count stays at the 1 from the
    // first box.
    BaseTextBox quiet;
    quiet.lnichtdatum = true;
    quiet.setFieldType(field(db::FieldType::Date));
    quiet.setText(QStringLiteral("24.12.2025"));
    EXPECT_TRUE(quiet.confirm());
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(TextBoxTest, ATimeBoxStoresTheNormalisedTime) {
    BaseTextBox box;
    box.istime = true;
    box.setFieldType(field(db::FieldType::Character, 5));
    box.setText(QStringLiteral("7:5"));
    // confirm() writes the normalised time to both the value and the box, so the user sees "07:05"
    // after typing "7:5".
    EXPECT_TRUE(box.confirm());
    EXPECT_EQ(box.value().toString(), QStringLiteral("07:05"));
    EXPECT_EQ(box.text(), QStringLiteral("07:05"));
}

}  // namespace
}  // namespace mivo::ui

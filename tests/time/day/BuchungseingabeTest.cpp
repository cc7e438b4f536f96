/*
 * Exercises the entry of single bookings on an opened day: references to documents, cost centres,
 * times and the copy from the previous working day. The set-up opens a stored day and adds one
 * booking, and the tests then change the current row of the booking cursor and call the function
 * under test on it. Most results are read straight from that cursor; those that concern written
 * rows are queried in the database. The day depends on the session and the session on the
 * database, so they are released in that order.
 */
#include "tests/time/ZeitTenant.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "time/day/Arbeitstag.h"
#include "time/day/Buchungseingabe.h"

using namespace mivo;
using namespace mivo::time::day;
using mivo::test::t;

namespace {

// 10 June 2024, a Monday, so that the previous working day lies beyond a weekend.
const QDate kMontag(2024, 6, 10);

class Eingabe : public test::ZeitTenant {
protected:
    // Session and day are held by pointer because they need the database that the base set-up
    // provides. The day row is inserted before it is opened by id.
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"istzeit2", "timeprogress", "tagplan", "sbs", "fehlerprotokoll", "auftrag", "auftragdetail",
                                       "stugrp", "arbeitsschritte"});
        personId = person("Huber", modell("Tag", {{8, "08:00", "16:30", 8}}));
        // The logged-in user gets a personnel number here; the log test expects it as the author
        // of its entry.
        db->exec(t("UPDATE \"person\" SET \"per_cnummer\" = ? WHERE \"per_nid\" = ?"), {t("P7"), kUser});
        tagId = arbeitstag(personId, kMontag, "08:00", "13:30", 0.5);  // 5 hours attended
        session = std::make_unique<db::DataSession>(*db);
        tag = std::make_unique<Arbeitstag>(*session, Modus{});
        ASSERT_TRUE(tag->oeffnen(tagId));
        // The tests set values on the cursor without moving it first, so they rely on it standing
        // on this new booking.
        buchungId = buchungHinzufuegen(*tag, tag->istzeit(), false);
    }
    // The day is released before the session it refers to, and both before the base class takes
    // the database away.
    void TearDown() override {
        tag.reset();
        session.reset();
        ZeitTenant::TearDown();
    }
    // The type lands in the status column, and that column decides whether a document may be
    // booked on. The done flag is independent of it.
    qint64 beleg(const char* nummer, int typ, const char* konr = "", bool erledigt = false) {
        return insert("auftrag", "auf_nid",
                      {{t("auf_cfaufnr"), t(nummer)}, {t("auf_nstatus"), typ}, {t("auf_ckonr"), t(konr)}, {t("auf_lber"), erledigt}});
    }
    qint64 position(qint64 auftrag, int nr) {
        return insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), nr}});
    }
    db::Cursor& ist() { return tag->istzeit(); }
    qint64 personId = 0, tagId = 0, buchungId = 0;
    std::unique_ptr<db::DataSession> session;
    std::unique_ptr<Arbeitstag> tag;
};

TEST_P(Eingabe, ReferenceFindsDocumentAndPosition) {
    const qint64 a4711 = beleg("4711", 1111);
    const qint64 pos3 = position(a4711, 3);
    // This number contains a separator of its own. It has to be found as a whole and must not end
    // up as document 2015 with position 123.
    const qint64 jahr = beleg("2015-123", 10);
    // Found through its second number, K-88, although the text entered has nothing in common with
    // 5000.
    const qint64 kommission = beleg("5000", 1111, "K-88");
    beleg("9999", 11);  // an order: not a booking target
    struct Fall {
        const char* text;
        Referenzstand stand;
        qint64 auftrag, position;
    };
    for (const Fall& f : {Fall{"4711/3", Referenzstand::Ok, a4711, pos3}, Fall{"2015-123", Referenzstand::Ok, jahr, 0},
                          Fall{"K-88", Referenzstand::Ok, kommission, 0}, Fall{"4711/8", Referenzstand::PositionNichtGefunden, 0, 0},
                          Fall{"9999", Referenzstand::AuftragNichtGefunden, 0, 0}, Fall{"", Referenzstand::Ok, 0, 0}}) {
        // 77 and 78 stand for an earlier entry. A reference that is not found must leave both in
        // place, even for 4711/8, where the document exists and only the position is missing. An
        // empty text counts as valid and clears both to 0.
        ist().setValue(t("ist_naufid"), qint64(77));
        ist().setValue(t("ist_nadtid"), qint64(78));
        EXPECT_EQ(referenzSetzen(*tag, ist(), t(f.text)), f.stand) << f.text;
        const bool unveraendert = f.stand != Referenzstand::Ok;
        EXPECT_EQ(ist().value(t("ist_naufid")).toInt(), unveraendert ? 77 : f.auftrag) << f.text;
        EXPECT_EQ(ist().value(t("ist_nadtid")).toInt(), unveraendert ? 78 : f.position) << f.text;
    }
    // The way back from ids to text, giving the same form a user may type.
    EXPECT_EQ(referenzText(*tag, a4711, pos3), t("4711/3"));
    EXPECT_EQ(referenzMeldung(Referenzstand::AuftragNichtGefunden), t("Auftrag nicht gefunden"));
}

TEST_P(Eingabe, DoneDocumentLoggedOncePerDayUserAndBooking) {
    beleg("4712", 1111, "", true);
    // The date goes into the logged sentence, so it is set before the reference.
    ist().setValue(t("ist_ddatum"), QDateTime(kMontag, QTime(12, 0)));
    // The same reference is entered twice. Both calls succeed, since a done document can still be
    // booked on, but only the first may leave a log entry.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(referenzSetzen(*tag, ist(), t("4712")), Referenzstand::Ok);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"fehlerprotokoll\" WHERE \"feh_nfremdid\" = ?"), {buchungId}).toInt(), 1);
    EXPECT_EQ(scalar(t("SELECT \"feh_ctext\" FROM \"fehlerprotokoll\"")).toString(),
              t("Huber wurde am 10.06.2024 auf den erledigten Auftrag 4712 gebucht!"));
    EXPECT_EQ(scalar(t("SELECT \"feh_cuser\" FROM \"fehlerprotokoll\"")).toString(), t("P7"));
}

TEST_P(Eingabe, AbsenceKindAndMissingHoursFromTheCostCentre) {
    // The type of the cost centre determines the kind of booking: 3 leads to kind 14 and 2 to kind
    // 9.
    const qint64 abbau = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Überstundenabbau")}, {t("kos_ntyp"), 3}});
    const qint64 urlaub = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Urlaub")}, {t("kos_ntyp"), 2}});
    // One hour as typed beforehand, so that it shows whether the function replaced the hours or
    // left them.
    ist().setValue(t("ist_nte"), 1.0);
    ist().setValue(t("ist_nkosid2"), abbau);
    kostenstelleGesetzt(*tag, ist(), Kostenfeld::Fehlzeit);
    EXPECT_EQ(ist().value(t("ist_nart")).toInt(), 14);
    EXPECT_DOUBLE_EQ(ist().value(t("ist_nte")).toDouble(), 3);  // target 8 less attendance 5
    // Attended more than the target: the hours stay as typed.
    tag->tag().setValue(t("azi_cbis"), t("17:30"));
    // 08:00 to 17:30 less the 0.5 break is 9 hours against a target of 8. The difference would be
    // -1, so the typed hour stays while the kind is still set.
    ist().setValue(t("ist_nte"), 1.0);
    kostenstelleGesetzt(*tag, ist(), Kostenfeld::Fehlzeit);
    EXPECT_EQ(ist().value(t("ist_nart")).toInt(), 14);
    EXPECT_DOUBLE_EQ(ist().value(t("ist_nte")).toDouble(), 1);
    ist().setValue(t("ist_nkosid2"), urlaub);
    kostenstelleGesetzt(*tag, ist(), Kostenfeld::Fehlzeit);
    EXPECT_EQ(ist().value(t("ist_nart")).toInt(), 9);
    // Removing the cost centre turns the absence back into kind 2, an ordinary finished booking.
    ist().setValue(t("ist_nkosid2"), qint64(0));
    kostenstelleGesetzt(*tag, ist(), Kostenfeld::Fehlzeit);
    EXPECT_EQ(ist().value(t("ist_nart")).toInt(), 2);
}

TEST_P(Eingabe, NightBookingEndsTheNextDay) {
    // The 0.5 inside the braces is the share, the last 0.5 the break. 22:00 to 06:00 is 8 hours,
    // less the break 7.5, and half of that is 3.75.
    ASSERT_TRUE(zeitenUebernehmen(*tag, ist(), {kMontag, {}, {}, t("22:00"), t("06:00"), 0.5}, 0.5));
    EXPECT_EQ(ist().value(t("ist_ddatum")).toDateTime(), QDateTime(kMontag.addDays(1), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(ist().value(t("ist_nte2")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(ist().value(t("ist_nte")).toDouble(), 3.75);
}

TEST_P(Eingabe, PreviousWorkingDayCopiedOverTheWeekend) {
    // Discards the booking added by the set-up, which was never saved and would mix with the
    // copied ones.
    session->revertAll();
    const QDate freitag = kMontag.addDays(-3);
    const qint64 quelle = arbeitstag(personId, freitag, "08:00", "16:30", 0.5);
    insert("istzeit", "ist_nid",
           {{t("ist_naziid"), quelle}, {t("ist_nperid"), personId}, {t("ist_nart"), 2}, {t("ist_nte"), 4.0},
            {t("ist_tbeginn"), time::stempel(QDateTime(freitag, QTime(8, 0)))}, {t("ist_ddatum"), time::stempel(QDateTime(freitag, QTime(12, 0)))}});
    insert("istzeit", "ist_nid",
           {{t("ist_naziid"), quelle}, {t("ist_nperid"), personId}, {t("ist_nart"), 7}, {t("ist_ddatum"), time::stempel(QDateTime(freitag, QTime(8, 0)))}});
    ASSERT_TRUE(tag->oeffnen(tagId));
    ASSERT_TRUE(tag->speichern({}, false));  // the day's own come booking
    // Nothing is stored for Saturday and Sunday, so the search goes on to Friday. Both of its
    // bookings are copied, the come included, although Monday already has one.
    EXPECT_EQ(vomVortag(*tag), 2);
    ASSERT_TRUE(tag->speichern({}, false));
    // The save after the copy reduces the two come bookings to a single one again.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = 7 AND \"row_deleted\" = %1").arg(db->falseLiteral()),
                     {tagId})
                  .toInt(),
              1);
    // A copied booking keeps its clock time and takes the date of the target day: Friday 12:00
    // becomes Monday 12:00.
    EXPECT_EQ(scalar(t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_naziid\" = ? AND \"ist_nart\" = 2"), {tagId}).toDateTime(),
              QDateTime(kMontag, QTime(12, 0)));
    // A Sunday day without bookings is the nearest source: nothing is copied.
    const qint64 dienstag = arbeitstag(personId, kMontag.addDays(8), "08:00", "16:30", 0.5);
    // Sunday, two days before the target. An existing day ends the search even when it is empty,
    // which gives 0 rather than the bookings of the earlier Monday.
    arbeitstag(personId, kMontag.addDays(6), "", "", 0);
    ASSERT_TRUE(tag->oeffnen(dienstag));
    EXPECT_EQ(vomVortag(*tag), 0);
    // The nearest stored day is now 22 days back and out of reach. The result is -1, which tells
    // "no source day" apart from 0, "a source with nothing to copy".
    const qint64 weit = arbeitstag(personId, kMontag.addDays(30), "08:00", "16:30", 0.5);
    ASSERT_TRUE(tag->oeffnen(weit));
    EXPECT_EQ(vomVortag(*tag), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Eingabe, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace

/*
 * Runs the address save, masters::adresseSpeichern, against a real database and checks what is
 * stored, what is asked and what stays untouched on a refusal. The fixture seeds a number range
 * and two folders, then builds a session plus AdresseFormStand as an opened form would hold them.
 * A test edits the cursors, queues the answers to the expected message boxes, saves, and reads the
 * result back by SQL rather than from the buffers. Answers must be queued before the save that
 * asks. Line replacement in address blocks is tested separately as a pure string function.
 */
#include "masters/AdresseSpeichern.h"

#include "frame/data/CounterStore.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/CommitPipeline.h"
#include "tests/masters/MastersTenant.h"

#include <functional>
#include <utility>

namespace mivo {
namespace {

using masters::AdresseFormStand;
using masters::AdresseSpeichernEinstellungen;

// Literals are decoded as UTF-8, which the umlaut cases further down depend on.
QString s(const char* t) { return QString::fromUtf8(t); }

// One opening of the address form: its session with the aliases the opening prepares.
struct Formular {
    // Cursors belong to the session and are looked up by alias on each access, so a Formular can
    // be returned by value without leaving stale cursor references behind.
    std::unique_ptr<db::DataSession> session;
    AdresseFormStand stand;
    db::Cursor& adr() { return *session->cursor(s("adresse")); }
    // art runs from 1 to 6, the aliases kommCursor creates; the pointer is dereferenced unchecked,
    // so another value has no cursor behind it.
    db::Cursor& komm(int art) { return *session->cursor(QStringLiteral("curkomm%1").arg(art)); }
    db::Cursor& zusatz() { return *session->cursor(s("kdzusatz")); }
};

class AdresseSpeichern : public test::MastersTenant {
protected:
    void SetUp() override {
        // The base must run first, because the statements below already use db.
        MastersTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation", "kdzusatz", "adrmatch", "notizen", "kdfelder", "ntabelle", "zfelder"});
        // One range for key ADR, from 1 to 999 with mask K###: the first number reads K001, the
        // second K002. The key has to equal the akt_ckey the forms put into their stand.
        db->exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, ?, ?, ?)"),
                 {db->nextId(s("nummern"), s("num_nid")), s("ADR"), s("K###"), 1, 999, 1});
        kunden = ordner(1);
        lieferanten = ordner(2);
    }

public:
    using MastersTenant::count;
    using MastersTenant::db;
    using MastersTenant::insert;
    using MastersTenant::messages;
    using MastersTenant::scalar;

    // The kind in kat_nart is what the debtor and creditor case turns on: 1 for the customer
    // folder, 2 for the supplier folder.
    qint64 ordner(int art) {
        return insert(s("kategorien"), s("kat_nid"), {{s("kat_ntyp"), 1}, {s("kat_nart"), art}, {s("kat_ckey"), s("ADR")}});
    }
    qint64 ablegen(qint64 adresse, qint64 kat) {
        return insert(s("katzuordnung"), s("akt_nid"), {{s("akt_nzuord"), adresse}, {s("akt_nkatid"), kat}, {s("akt_nstatus"), 1}});
    }
    // match and kdnr overwrite equal keys in v, while a adr_cvname given by the caller wins over
    // the default. The map is taken by value, so the caller can go on using its own.
    qint64 firma(const QString& match, const QString& kdnr, QVariantMap v = {}) {
        v.insert(s("adr_cmatch"), match);
        v.insert(s("adr_ckdnr"), kdnr);
        if (!v.contains(s("adr_cvname")))
            v.insert(s("adr_cvname"), match);
        return address(v);
    }
    // A contact is an ordinary address row whose adr_nadrid holds the id of its firm; a firm has
    // no parent there.
    qint64 kontakt(qint64 haupt, QVariantMap v) {
        v.insert(s("adr_nadrid"), haupt);
        return address(v);
    }
    // The last number drawn for good: 0 before the first draw, 2 once K002 has been given out.
    // Provisional numbers leave it alone.
    qint64 zaehler() { return frame::counterValue(*db, s("$ADR")); }

    // The communication cursors as the opening builds them: the kind's rows, or one blank row.
    void kommCursor(db::DataSession& session, qint64 id) {
        for (int art = 1; art <= 6; ++art) {
            // The query is built per connection dialect: falseLiteral supplies the engine's own
            // spelling of the boolean, since the same text has to run on each engine under test.
            db::Cursor& c = session.select(
                QStringLiteral("curkomm%1").arg(art),
                s("SELECT kom_nid, kom_nart, kom_nartlfd, kom_cwert, kom_nstan, kom_lsemail FROM kommunikation"
                  " WHERE kom_nadrid = ? AND kom_nart = ? AND row_deleted = ") + db->falseLiteral() + s(" ORDER BY kom_nartlfd"),
                {id, art});
            // Without this row komm(art) would have nothing to write into when the address has no
            // entry of that kind. The blank row is also saved, so an address ends up with six rows
            // even if only two kinds are filled in.
            if (c.rowCount() == 0) {
                c.append();
                c.setValue(s("kom_nart"), art);
                c.setValue(s("kom_nartlfd"), 1);
                c.setValue(s("kom_nstan"), 1);
                c.setValue(s("kom_lsemail"), true);
            }
        }
    }
    void zusatzCursor(Formular& f, qint64 id) {
        db::Cursor& z = f.session->openTable(s("kdzusatz"), s("kdzusatz"), db::OpenSpec::byKey(s("kdz_nadrid"), id));
        // first() finds no row for an address that has no extra data yet; the flag tells the save
        // that the row below is new.
        f.stand.kdzusatzNeu = !z.first();
        if (f.stand.kdzusatzNeu) {
            z.appendWithDefaults(true);
            z.setValue(s("kdz_nadrid"), id);
        }
        // Snapshot of the nine free fields before the test edits them, kdz_feld1 at index 0. It
        // must be taken here, as the save can only recognise a changed field by comparing with it.
        // The values are appended, so this runs once per form.
        for (int n = 1; n <= 9; ++n)
            f.stand.freifelderAlt << z.value(QStringLiteral("kdz_feld%1").arg(n)).toString();
    }

    // A stored address in a form of a workstation of its own (`an`: another connection).
    Formular oeffnen(qint64 id, db::Database* an = nullptr) {
        // The order matters: the address row is read first, then the stand is filled from it while
        // it still holds the stored values.
        Formular f;
        f.session = std::make_unique<db::DataSession>(an ? *an : *db);
        frame::attachStandardHooks(*f.session, kUser);
        db::Cursor& a = f.session->openTable(s("adresse"), s("adresse"), db::OpenSpec::byKey(s("adr_nid"), id));
        a.first();
        f.session->openTable(s("anschrift"), s("anschrift"), db::OpenSpec::byKey(s("ans_nadrid"), id));
        f.session->openTable(s("katzuordnung"), s("katzuordnung"), db::OpenSpec::byKey(s("akt_nzuord"), id));
        kommCursor(*f.session, id);
        zusatzCursor(f, id);
        f.stand.nid = id;
        f.stand.nadrid = id;
        // 0 for a firm, the firm's id for a contact; this decides whether the save treats the
        // address as a contact.
        f.stand.nparent = a.value(s("adr_nadrid")).toInt();
        f.stand.akt_ckey = s("ADR");
        // Old street, postcode and town, copied before any edit. The save needs them to find the
        // contacts and block lines that still carry the old values.
        f.stand.strasseAlt = a.value(s("adr_cstrasse")).toString();
        f.stand.plzAlt = a.value(s("adr_cplz")).toString();
        f.stand.ortAlt = a.value(s("adr_cort")).toString();
        return f;
    }
    // A new address filed in `kat` (none: 0), or a new contact of `parent`, with the
    // provisional number the opening shows.
    Formular neu(qint64 kat, qint64 parent = 0, db::Database* an = nullptr) {
        Formular f;
        f.session = std::make_unique<db::DataSession>(an ? *an : *db);
        frame::attachStandardHooks(*f.session, kUser);
        db::Cursor& a = f.session->openTable(s("adresse"), s("adresse"), db::OpenSpec::none());
        // The id exists before anything is stored and serves as the key for the folder,
        // communication and extra rows below. Tests read the id again from the cursor after the
        // save.
        const qint64 id = a.appendWithDefaults(true);
        a.setValue(s("adr_nadrid"), parent);
        f.session->openTable(s("anschrift"), s("anschrift"), db::OpenSpec::none());
        db::Cursor& z = f.session->openTable(s("katzuordnung"), s("katzuordnung"), db::OpenSpec::none());
        // With kat 0 the folder cursor stays open but empty, so a test can file the address in
        // several folders itself.
        if (kat != 0) {
            z.appendWithDefaults(true);
            z.setValue(s("akt_nzuord"), id);
            z.setValue(s("akt_nkatid"), kat);
        }
        kommCursor(*f.session, id);
        zusatzCursor(f, id);
        f.stand.nparent = parent;
        f.stand.akt_ckey = s("ADR");
        // Contacts get no customer number. For the others lentguelt is left unset, so the number
        // is only shown and not consumed: two forms opened one after the other show the same one.
        if (parent == 0) {
            frame::NeueNummer args;
            args.ckey = s("ADR");
            a.setValue(s("adr_ckdnr"), frame::neue_nummer(f.session->database(), args));
        }
        return f;
    }
    // The stand is passed on and changed by the save, which writes back the id and the focus
    // request, so the same form can be saved again as a user would do it.
    bool speichern(Formular& f, AdresseSpeichernEinstellungen e = {}) { return masters::adresseSpeichern(*f.session, f.stand, e); }

    // A column name cannot be a bound parameter, hence the concatenation. NULL and an empty text
    // both come back as an empty string, so comparing with QString() covers either.
    QString feld(qint64 id, const char* name) {
        return scalar(s("SELECT ") + s(name) + s(" FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed();
    }
    // Not trimmed, unlike feld, because the tests compare the block's line breaks exactly.
    QString block(qint64 id, int art) {
        return scalar(s("SELECT ans_mans FROM anschrift WHERE ans_nadrid = ? AND ans_nstans = ?"), {id, art}).toString();
    }
    qint64 postblock(qint64 id, const QString& text, int art = 0) {
        return insert(s("anschrift"), s("ans_nid"), {{s("ans_nadrid"), id}, {s("ans_nstans"), art}, {s("ans_mans"), text}});
    }
    QString frei(qint64 id, int n) {
        return scalar(QStringLiteral("SELECT kdz_feld%1 FROM kdzusatz WHERE kdz_nadrid = ?").arg(n), {id}).toString().trimmed();
    }
    void zusatz(qint64 id, const QString& feld1) {
        insert(s("kdzusatz"), s("kdz_nid"), {{s("kdz_nadrid"), id}, {s("kdz_feld1"), feld1}});
    }
    int adressen() { return count(s("SELECT COUNT(*) FROM adresse")); }

    qint64 kunden = 0, lieferanten = 0;
};

// The save's rules, one row each: what is set up, what the form does, what must be stored.
TEST_P(AdresseSpeichern, SpeichernRegeln) {
    struct Fall {
        const char* name;
        // The cases receive the fixture by reference. Access through AdresseSpeichern& from the
        // derived test class would not reach protected members, which is why the helpers above are
        // public. All cases share one database, one counter and one message list, so each uses its
        // own numbers and measures the counter relative to its start where it can.
        std::function<void(AdresseSpeichern&)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"drawn number differs from the provisional one",
         [](AdresseSpeichern& t) {
             // This row has to come first: it expects the untouched counter. The form shows K001,
             // the draw below takes K001 for good, and the save must then move on to K002, leaving
             // the counter at 2.
             Formular f = t.neu(t.kunden);
             EXPECT_EQ(f.adr().value(s("adr_ckdnr")).toString(), s("K001"));
             frame::NeueNummer args;  // another workstation draws meanwhile
             args.ckey = s("ADR");
             args.lentguelt = true;
             EXPECT_EQ(frame::neue_nummer(*t.db, args), s("K001"));
             f.adr().setValue(s("adr_cmatch"), s("NEU"));
             ASSERT_TRUE(t.speichern(f));
             const qint64 id = f.adr().id();
             EXPECT_EQ(t.feld(id, "adr_ckdnr"), s("K002"));
             EXPECT_EQ(t.zaehler(), 2);
             // The save puts the stored id into the stand; the repeated save that follows relies
             // on it to see that the address already has its number.
             EXPECT_EQ(f.stand.nid, id);
             // A second save of the same opening draws nothing.
             ASSERT_TRUE(t.speichern(f));
             EXPECT_EQ(t.zaehler(), 2);
             EXPECT_EQ(t.scalar(s("SELECT adr_cmatch FROM adrmatch WHERE adr_nid = ?"), {id}).toString(), s("NEU"));
         }},
        {"typed number is kept and consumes nothing",
         [](AdresseSpeichern& t) {
             const qint64 vorher = t.zaehler();
             Formular f = t.neu(t.kunden);
             f.adr().setValue(s("adr_ckdnr"), s("X77"));
             // -1 marks the number as typed by the user, so the save checks it for duplicates
             // instead of replacing it with a drawn one.
             f.stand.nid = -1;
             ASSERT_TRUE(t.speichern(f));
             EXPECT_EQ(t.feld(f.adr().id(), "adr_ckdnr"), s("X77"));
             EXPECT_EQ(t.zaehler(), vorher);
         }},
        {"contacts are exempt from number and term checks",
         [](AdresseSpeichern& t) {
             const qint64 haupt = t.firma(s("MEIER"), s("K100"));
             const qint64 vorher = t.zaehler();
             // The contact carries the same search term as its firm, which would raise the
             // duplicate question for a firm.
             Formular f = t.neu(0, haupt);
             f.adr().setValue(s("adr_cmatch"), s("MEIER"));
             f.adr().setValue(s("adr_cname"), s("Huber"));
             ASSERT_TRUE(t.speichern(f));
             // The list holds the messages of the whole test so far, so this also requires that no
             // earlier row showed one. Add rows that ask something further down.
             EXPECT_TRUE(t.messages.shown().empty());
             EXPECT_EQ(t.feld(f.adr().id(), "adr_ckdnr"), QString());
             EXPECT_EQ(t.feld(f.adr().id(), "adr_cmatch"), s("MEIER"));
             EXPECT_EQ(t.feld(f.adr().id(), "adr_cfirma"), s("MEIER"));
             EXPECT_EQ(t.zaehler(), vorher);
         }},
        {"kundedeb files debtor or creditor number by folder kind",
         [](AdresseSpeichern& t) {
             struct Art {
                 std::vector<qint64> ordner;
                 bool deb, kred;
             };
             // Suppliers only gives a creditor number, no folder at all gives a debtor number, and
             // both folders give both. Where set, the number equals the drawn customer number.
             const std::vector<Art> arten = {{{t.lieferanten}, false, true}, {{}, true, false},
                                             {{t.kunden, t.lieferanten}, true, true}};
             int i = 0;
             for (const Art& a : arten) {
                 Formular f = t.neu(0);
                 for (qint64 k : a.ordner) {
                     db::Cursor& z = *f.session->cursor(s("katzuordnung"));
                     z.appendWithDefaults(true);
                     z.setValue(s("akt_nzuord"), f.adr().id());
                     z.setValue(s("akt_nkatid"), k);
                 }
                 // ART1, ART2 and ART3 keep the terms distinct, so no duplicate question
                 // interrupts the save.
                 f.adr().setValue(s("adr_cmatch"), QStringLiteral("ART%1").arg(++i));
                 f.stand.lautodebkred = true;
                 ASSERT_TRUE(t.speichern(f));
                 const qint64 id = f.adr().id();
                 const QString nr = t.feld(id, "adr_ckdnr");
                 EXPECT_FALSE(nr.isEmpty());
                 EXPECT_EQ(t.feld(id, "adr_cdeb"), a.deb ? nr : QString()) << i;
                 EXPECT_EQ(t.feld(id, "adr_ckred"), a.kred ? nr : QString()) << i;
             }
         }},
        {"term and term1 taken give term2; another case counts as taken",
         [](AdresseSpeichern& t) {
             t.firma(s("MEIER"), s("K500"));
             t.firma(s("meier1"), s("K501"));
             Formular f = t.neu(t.kunden);
             f.adr().setValue(s("adr_cmatch"), s("Meier"));
             // Yes accepts the suggested free term. Meier collides with MEIER and Meier1 with
             // meier1, so Meier2 is stored, in the case the user typed.
             t.messages.answerMessage(frame::ResultYes);
             ASSERT_TRUE(t.speichern(f));
             EXPECT_EQ(t.feld(f.adr().id(), "adr_cmatch"), s("Meier2"));
             // Exactly one message since the start of the test: this is the first row that asks
             // anything.
             ASSERT_EQ(t.messages.shown().size(), 1u);
             EXPECT_EQ(t.messages.shown()[0].title, s("Meldung"));
         }},
        {"a postcode change reaches the contacts with the old one and their blocks",
         [](AdresseSpeichern& t) {
             const QVariantMap ort{{s("adr_cstrasse"), s("Weg 1")}, {s("adr_cplz"), s("11111")}, {s("adr_cort"), s("Adorf")}};
             QVariantMap fv = ort;
             const qint64 firma = t.firma(s("FIRMA"), s("K200"), fv);
             QVariantMap a = ort, b = ort, c = ort;
             a.insert(s("adr_cname"), s("Anna"));
             b.insert(s("adr_cname"), s("Bert"));
             c.insert(s("adr_cname"), s("Carl"));
             c.insert(s("adr_cplz"), s("99999"));
             // Anna and Bert share the firm's old postcode 11111; Carl has 99999 and therefore
             // must keep both his postcode and his block.
             const qint64 ka = t.kontakt(firma, a), kb = t.kontakt(firma, b), kc = t.kontakt(firma, c);
             for (qint64 k : {ka, kb, kc})
                 t.postblock(k, s("alt"));
             // A hand-made delivery block: only the whole line follows, not "11111" inside another one.
             t.postblock(ka, s("Lager\rTor 11111\r11111 Adorf"), 2);
             Formular f = t.oeffnen(firma);
             f.adr().setValue(s("adr_cplz"), s("22222"));
             t.messages.answerMessage(frame::ResultYes);
             ASSERT_TRUE(t.speichern(f));
             EXPECT_EQ(t.feld(ka, "adr_cplz"), s("22222"));
             EXPECT_EQ(t.feld(kb, "adr_cplz"), s("22222"));
             EXPECT_EQ(t.feld(kc, "adr_cplz"), s("99999"));
             // The plain "alt" block is rebuilt from the contact's new address, whereas the
             // delivery block of kind 2 is edited line by line and keeps its other lines.
             EXPECT_TRUE(t.block(ka, 0).contains(s("22222 Adorf")));
             EXPECT_TRUE(t.block(kb, 0).contains(s("22222 Adorf")));
             EXPECT_EQ(t.block(kc, 0), s("alt"));
             EXPECT_EQ(t.block(ka, 2), s("Lager\rTor 11111\r22222 Adorf"));
             EXPECT_EQ(t.feld(ka, "adr_cfirma"), s("FIRMA"));
         }},
        {"a contact's free field reaches the firm and the other contacts",
         [](AdresseSpeichern& t) {
             const qint64 firma = t.firma(s("FF"), s("K300"));
             const qint64 k1 = t.kontakt(firma, {{s("adr_cname"), s("Eins")}});
             const qint64 k2 = t.kontakt(firma, {{s("adr_cname"), s("Zwei")}});
             for (qint64 id : {firma, k1, k2})
                 t.zusatz(id, s("alt"));
             // Opened from a contact, not from the firm, so the value has to travel up to the firm
             // and from there across to the second contact.
             Formular f = t.oeffnen(k1);
             f.zusatz().setValue(s("kdz_feld1"), s("neu"));
             t.messages.answerMessage(frame::ResultYes);
             ASSERT_TRUE(t.speichern(f));
             for (qint64 id : {firma, k1, k2}) {
                 EXPECT_EQ(t.frei(id, 1), s("neu")) << id;
                 EXPECT_EQ(t.scalar(s("SELECT adr_ldiff1 FROM adresse WHERE adr_nid = ?"), {id}).toBool(), false) << id;
             }
         }},
        {"the newest note raises the last contact of a contact and of its firm",
         [](AdresseSpeichern& t) {
             const qint64 firma = t.firma(s("NOTIZ"), s("K600"));
             const qint64 k = t.kontakt(firma, {{s("adr_cname"), s("Nora")}, {s("adr_dlkont"), QDate(2026, 1, 1)}});
             // The newer note is inserted first, so taking the last row instead of the latest date
             // would give March and fail. The firm has neither a note nor a date of its own.
             t.insert(s("notizen"), s("not_nid"), {{s("not_nadrid"), k}, {s("not_datum"), QDate(2026, 5, 1)}});
             t.insert(s("notizen"), s("not_nid"), {{s("not_nadrid"), k}, {s("not_datum"), QDate(2026, 3, 1)}});
             Formular f = t.oeffnen(k);
             ASSERT_TRUE(t.speichern(f));
             for (qint64 id : {k, firma})
                 EXPECT_EQ(t.scalar(s("SELECT adr_dlkont FROM adresse WHERE adr_nid = ?"), {id}).toDate(), QDate(2026, 5, 1));
         }},
        {"two saves leave one communication row per number",
         [](AdresseSpeichern& t) {
             const qint64 id = t.firma(s("KOMM"), s("K400"));
             Formular f = t.oeffnen(id);
             f.komm(1).setValue(s("kom_cwert"), s("+49 (30) 123"));
             f.komm(5).setValue(s("kom_cwert"), s("a@b.de"));
             ASSERT_TRUE(t.speichern(f));
             f.komm(1).setValue(s("kom_cwert"), s("+49 (30) 124"));
             ASSERT_TRUE(t.speichern(f));
             // Six is one row per kind; a second save that inserted instead of updating would give
             // more.
             EXPECT_EQ(t.count(s("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ?"), {id}), 6);
             // The search form keeps the plus sign and the digits: "+49 (30) 124" becomes
             // "+4930124". The address row repeats kind 1 in adr_ctel1 and kind 5 in adr_cmail as
             // typed.
             EXPECT_EQ(t.scalar(s("SELECT kom_csuch FROM kommunikation WHERE kom_nadrid = ? AND kom_nart = 1"), {id})
                           .toString()
                           .trimmed(),
                       s("+4930124"));
             EXPECT_EQ(t.feld(id, "adr_ctel1"), s("+49 (30) 124"));
             EXPECT_EQ(t.feld(id, "adr_cmail"), s("a@b.de"));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A failing ASSERT inside a case leaves only its lambda, so the remaining cases still run,
        // and the trace names the one that failed.
        fall.pruefen(*this);
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
    }
}

// The search term is unique case-insensitively with umlauts folded alike on both engines.
TEST_P(AdresseSpeichern, SearchTermUniqueAcrossUmlautCase) {
    // SQLite's built-in lower() and NOCASE fold ASCII letters only, so a comparison left to the
    // database would miss these pairs there.
    const std::pair<const char*, const char*> faelle[] = {{"MÜLLER", "müller"}, {"Ärger", "ÄRGER"}, {"öko", "ÖKO"}};
    for (const auto& [vorhanden, neu_] : faelle) {
        SCOPED_TRACE(neu_);
        firma(s(vorhanden), {});
        const int vorher = adressen();
        Formular f = neu(kunden);
        f.adr().setValue(s("adr_cmatch"), s(neu_));
        // No declines the suggested term and so refuses the save; Yes would store the address
        // under a numbered term.
        messages.answerMessage(frame::ResultNo);
        const std::size_t gezeigt = messages.shown().size();
        EXPECT_FALSE(speichern(f));
        ASSERT_GT(messages.shown().size(), gezeigt);
        EXPECT_TRUE(messages.shown().back().text.startsWith(s("Es gibt bereits eine Adresse mit diesem Suchbegriff")))
            << messages.shown().back().text.toStdString();
        EXPECT_EQ(adressen(), vorher);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// A refused save: its message, nothing written, no number consumed, the buffers keep the edits.
TEST_P(AdresseSpeichern, RefusedSaveWritesNothing) {
    const qint64 alt = firma(s("ALT"), s("X1"), {{s("adr_cdeb"), s("D1")}, {s("adr_ckred"), s("C1")}});
    struct Fall {
        const char* name;
        const char* feld;
        const char* wert;
        int antwort;  // answer to the search-term question; 0: none asked
        const char* meldung;
    };
    // Each row breaks one rule only. The term row overwrites "NEUE" with "alt", which collides
    // with ALT although the case differs.
    const Fall faelle[] = {
        {"taken customer number", "adr_ckdnr", "X1", 0, "Es gibt bereits eine Anschrift mit dieser Kunden-Nr."},
        {"taken debtor number", "adr_cdeb", "D1", 0, "Debitor Nummer bereits vergeben"},
        {"taken creditor number", "adr_ckred", "C1", 0, "Kreditor Nummer bereits vergeben"},
        {"taken search term declined", "adr_cmatch", "alt", frame::ResultNo, "Es gibt bereits eine Adresse mit diesem Suchbegriff"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = adressen();
        Formular f = neu(kunden);
        f.adr().setValue(s("adr_cmatch"), s("NEUE"));
        f.adr().setValue(s("adr_cstrasse"), s("Getippt 5"));
        if (s(fall.feld) == u"adr_ckdnr")
            f.stand.nid = -1;
        f.adr().setValue(s(fall.feld), s(fall.wert));
        f.komm(1).setValue(s("kom_cwert"), s("0301"));
        // The number refusals are plain notices closed with OK; only the term row is a question
        // with a real answer.
        messages.answerMessage(fall.antwort ? fall.antwort : int(frame::ResultOk));
        const std::size_t gezeigt = messages.shown().size();
        EXPECT_FALSE(speichern(f));
        ASSERT_GT(messages.shown().size(), gezeigt);
        EXPECT_TRUE(messages.shown().back().text.startsWith(s(fall.meldung))) << messages.shown().back().text.toStdString();
        EXPECT_EQ(f.stand.fokusSuchbegriff, fall.antwort != 0);
        EXPECT_EQ(adressen(), vorher);
        // No save in this test succeeds, so the table must be empty altogether, not just for this
        // address.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM kommunikation")), 0);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM adrmatch WHERE adr_nid <> ?"), {alt}), 0);
        // Still 0 after each row: a refused save must not use up a number even though the form was
        // already showing K001.
        EXPECT_EQ(zaehler(), 0);
        EXPECT_EQ(f.adr().value(s(fall.feld)).toString(), s(fall.wert));
        EXPECT_EQ(f.adr().value(s("adr_cstrasse")).toString(), s("Getippt 5"));
        EXPECT_EQ(f.komm(1).value(s("kom_cwert")).toString(), s("0301"));
        // The row is still unsaved: a key of 0 means a retry will insert it rather than update a
        // row that does not exist.
        EXPECT_EQ(f.komm(1).value(s("kom_nid")).toInt(), 0);
        EXPECT_TRUE(f.session->hasPendingChanges());
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// A refused save consumed a number each time before; now the number the retry keeps is the first.
TEST_P(AdresseSpeichern, RetryAfterRefusalKeepsTheFirstNumber) {
    firma(s("ALT"), s("X1"), {{s("adr_cdeb"), s("D1")}});
    Formular f = neu(kunden);
    f.adr().setValue(s("adr_cmatch"), s("NEUE"));
    f.adr().setValue(s("adr_cdeb"), s("D1"));
    // Two answers, because each of the two refused saves shows its own message.
    messages.answerMessage(frame::ResultOk);
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(speichern(f));
    EXPECT_FALSE(speichern(f));
    f.adr().setValue(s("adr_cdeb"), s("D2"));
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(feld(f.adr().id(), "adr_ckdnr"), s("K001"));
    EXPECT_EQ(zaehler(), 1);
}

// Two workstations: two new addresses of one folder get two numbers; one typed number is
// stored once, the second save is refused.
TEST_P(AdresseSpeichern, TwoWorkstations) {
    // Declared before the forms so that it is destroyed after them; the sessions of b and d work
    // on this connection.
    auto zweite = scratch->connect();
    zweite->setCatalog(db->catalog());
    Formular a = neu(kunden);
    Formular b = neu(kunden, 0, zweite.get());
    // Both forms show the same provisional number, so the difference after saving can only come
    // from the draw inside the save.
    EXPECT_EQ(a.adr().value(s("adr_ckdnr")).toString(), b.adr().value(s("adr_ckdnr")).toString());
    a.adr().setValue(s("adr_cmatch"), s("A"));
    b.adr().setValue(s("adr_cmatch"), s("B"));
    ASSERT_TRUE(speichern(a));
    ASSERT_TRUE(speichern(b));
    EXPECT_NE(feld(a.adr().id(), "adr_ckdnr"), feld(b.adr().id(), "adr_ckdnr"));

    Formular c = neu(kunden);
    Formular d = neu(kunden, 0, zweite.get());
    for (Formular* f : {&c, &d}) {
        f->adr().setValue(s("adr_ckdnr"), s("T9"));
        f->stand.nid = -1;
        f->adr().setValue(s("adr_cmatch"), f == &c ? s("C") : s("D"));
    }
    ASSERT_TRUE(speichern(c));
    messages.answerMessage(frame::ResultOk);
    // Form d was opened before T9 was stored, so the check must query the database at save time
    // and not rely on what the opening saw.
    EXPECT_FALSE(speichern(d));
    EXPECT_EQ(messages.shown().back().text, s("Es gibt bereits eine Anschrift mit dieser Kunden-Nr."));
    EXPECT_EQ(messages.shown().back().title, s("Bereits vorhanden"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adresse WHERE adr_ckdnr = ?"), {s("T9")}), 1);
}

// Runs once, in the middle of a commit: the moment the first workstation has checked and is writing.
struct MitteDesCommits : db::CommitHook {
    std::function<void()> tun;
    void afterWrite(const db::RowChange&, db::CommitContext&) override {
        // afterWrite is called for written rows, possibly several in one commit. Emptying tun
        // before the call makes the action run once, even if the action itself causes further
        // writes.
        if (auto f = std::exchange(tun, nullptr))
            f();
    }
};

// While one workstation checks and writes a typed number, the other cannot check it at the same
// time: its save waits for the number lock and, past the (here short) lock timeout, stops with
// nothing written. Once the first is done, the second is refused by the check itself.
TEST_P(AdresseSpeichern, SecondSaveWaitsForTheNumberLock) {
    auto zweite = scratch->connect();
    zweite->setCatalog(db->catalog());
    // The second save runs on the same thread, inside the first one's commit, which cannot finish
    // until it returns. With PostgreSQL's default of waiting without limit the test would hang, so
    // the wait is cut to 300 ms on either engine.
    zweite->exec(GetParam() == db::Engine::PostgreSQL ? s("SET lock_timeout = '300ms'") : s("PRAGMA busy_timeout = 300"));
    Formular a = neu(kunden);
    Formular b = neu(kunden, 0, zweite.get());
    for (Formular* f : {&a, &b}) {
        f->adr().setValue(s("adr_ckdnr"), s("T9"));
        f->stand.nid = -1;
        f->adr().setValue(s("adr_cmatch"), f == &a ? s("A") : s("B"));
    }
    // Starts as true so that the expectation below fails if the hook never ran.
    bool bGespeichert = true;
    MitteDesCommits mitte;
    mitte.tun = [&] {
        messages.answerMessage(frame::ResultOk);
        bGespeichert = speichern(b);
    };
    // The hook sits in a's pipeline only; b saves through its own session and does not trigger it.
    // The pipeline gets the address of a local that is destroyed before a, hence the removal after
    // the save.
    a.session->pipeline().add(&mitte);
    ASSERT_TRUE(speichern(a));
    a.session->pipeline().remove(&mitte);
    EXPECT_FALSE(bGespeichert);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adresse WHERE adr_ckdnr = ?"), {s("T9")}), 1);

    messages.answerMessage(frame::ResultOk);
    // The lock is free now, so this refusal comes from finding T9 stored, as the message text
    // shows.
    EXPECT_FALSE(speichern(b));
    EXPECT_EQ(messages.shown().back().text, s("Es gibt bereits eine Anschrift mit dieser Kunden-Nr."));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adresse WHERE adr_ckdnr = ?"), {s("T9")}), 1);
    EXPECT_EQ(b.adr().value(s("adr_ckdnr")).toString(), s("T9"));
}

TEST(AnschriftZeilen, OnlyWholeEqualLinesChange) {
    struct Fall {
        const char* block;
        const char* erwartet;
    };
    // In the first block the joined line "11111 Adorf" counts as a whole line. In the second "Weg
    // 10" only begins with "Weg 1" and stays. In the third, surrounding blanks are ignored for the
    // match and dropped from the replaced line, postcode and town also match on lines of their
    // own, and the \r\n endings survive.
    const Fall faelle[] = {
        {"Firma\rWeg 1\r11111 Adorf", "Firma\rNeuweg 2\r22222 Bdorf"},
        {"Weg 10\rTor 11111\rAdorfer Str.", "Weg 10\rTor 11111\rAdorfer Str."},
        {"Firma\r\n  Weg 1  \r\n11111\r\nAdorf", "Firma\r\nNeuweg 2\r\n22222\r\nBdorf"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(masters::anschriftZeilenErsetzen(s(f.block), s("Weg 1"), s("11111"), s("Adorf"), s("Neuweg 2"),
                                                   s("22222"), s("Bdorf")),
                  s(f.erwartet));
}

// Runs each TEST_P once per engine that test::engines() returns; AnschriftZeilen needs no database
// and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, AdresseSpeichern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo

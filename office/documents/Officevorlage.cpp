/*
 * Fills a letter or workbook template with the current rows of the caller's lists, gathered letter
 * data and the logged-in user, writes the result to a file and prints or shows it. office()
 * determines the template, collects the data in a Lauf and chooses Lauf::wort or Lauf::tabelle by
 * the file extension. Letters receive display texts for their placeholders, workbooks typed
 * variables for their expressions. Dialogs, filing and display come in as callbacks of
 * OfficeDienste, and where one is not set the step is reported, skipped or done by a built-in
 * function.
 */
#include "office/documents/Officevorlage.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/archive/Officefehler.h"
#include "office/documents/OfficevorlageDaten.h"
#include "office/documents/OfficevorlagePositionen.h"
#include "office/documents/OfficevorlageTabelle.h"
#include "office/documents/OfficevorlageText.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Scope.h"
#include "platform/expr/Value.h"
#include "platform/office/Konverter.h"
#include "platform/office/Paket.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace mivo::office::documents {

namespace {

namespace UM = fields::umsaetze;

// Reads UTF-8, as the messages contain umlauts and German quotation marks.
QString s(const char* text) { return QString::fromUtf8(text); }

// The value as a letter shows it: numbers with a decimal point, dates day.month.year, an empty
// date as nothing.
QString anzeige(const db::Value& v) {
    if (v.isNull())
        return {};
    if ((v.type() == db::FieldType::Date && !v.toDate().isValid()) || (v.type() == db::FieldType::DateTime && !v.toDateTime().isValid()))
        return {};
    return expr::Value::fromDb(v).toDisplay().trimmed();
}

// The columns of a cursor's row; none without a row.
Felder zeileVon(const db::Cursor* c, int zeile) {
    Felder f;
    // A missing cursor or a row outside the list gives no columns instead of an error, so callers
    // can pass row 0 of an empty list.
    if (!c || zeile < 0 || zeile >= c->rowCount())
        return f;
    for (int i = 0; i < c->fieldCount(); ++i)
        f.emplace_back(c->fields()[std::size_t(i)].name, c->value(zeile, i));
    return f;
}
Felder aktuelleZeile(const db::Cursor* c) { return c && !c->eof() ? zeileVon(c, c->position()) : Felder{}; }

// Ignores case and takes the first match. An unknown name gives a null value, which zahl() turns
// into 0.
db::Value feldwert(const Felder& f, const char* name) {
    for (const auto& [n, v] : f)
        if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return v;
    return db::Value();
}
// Null and text that is not a whole number both give 0, which stands for no id in office().
qint64 zahl(const db::Value& v) { return v.isNull() ? 0 : v.toString().toLongLong(); }

// The logged-in user's fixed placeholders, under the names the templates use.
Felder benutzerFelder() {
    const frame::UserSession& u = frame::appContext().user;
    return {{s("cuserlogin"), db::Value(u.cuserlogin)},   {s("cuserkz"), db::Value(u.cuserkz)},
            {s("cusername"), db::Value(u.cusername)},     {s("cusertel"), db::Value(u.cusertel)},
            {s("cUserPosition"), db::Value(u.cuserposition)}, {s("cUsermail"), db::Value(u.cusermail)},
            {s("cUserfax"), db::Value(u.cuserfax)},       {s("cUserWerk"), db::Value(u.cuserwerk)},
            {s("cUserUSTId"), db::Value(u.cuserustid)},   {s("cUserStNr"), db::Value(u.cuserstnr)}};
}

// The names under which Lauf::tabelle offers the sums to a workbook. Each is set on every run,
// with 0 where the service delivered nothing, so the variables exist in any case.
const QStringList kNachkalkSummen{s("nistzeit"),  s("nistlohn"),   s("nistmat"),    s("nistfremd"),  s("nsolllohn"), s("nsollfremd"),
                                  s("nsolllohn2"), s("nsollrueck"), s("nsollmasch"), s("nsollsonst"), s("nsollzeit2"), s("nsollmat")};

void setzen(expr::Variables& v, const Felder& felder) {
    for (const auto& [name, wert] : felder)
        v.set(name, expr::Value::fromDb(wert));
}

// Returned on the heap because Tabellendaten keeps plain pointers to these sets, which must not
// move when the owning vector grows.
std::unique_ptr<expr::Variables> variablenAus(const Felder& felder) {
    auto v = std::make_unique<expr::Variables>();
    setzen(*v, felder);
    return v;
}

// A template of the old binary formats is first turned into its package format by the office suite.
std::optional<officefile::Paket> vorlageLesen(const QString& datei, const QTemporaryDir& arbeit, QString& fehler) {
    // The content is tried before the extension is looked at, so a file that reads as a package
    // needs no conversion whatever its name.
    std::optional<officefile::Paket> p = officefile::paketLesen(datei, fehler);
    if (p)
        return p;
    const QString endung = QFileInfo(datei).suffix().toLower();
    // For other formats `fehler` keeps the reason of the first read, which the caller shows.
    if (endung != u"doc" && endung != u"xls")
        return std::nullopt;
    QString umwandlung;
    // `doc` becomes `docx` and `xls` becomes `xlsx`. The new file goes to the run's temporary
    // folder and disappears with it, so it is read in at once.
    const QString neu = officefile::konvertieren(datei, endung + u'x', arbeit.path(), umwandlung);
    if (neu.isEmpty())
        return std::nullopt;
    return officefile::paketLesen(neu, fehler);
}

// The extension has to match the package actually written: a template `Angebot.DOC` was converted
// and gives `docx`, `Angebot.odt` stays `odt`, and a name without extension gets the default of
// its kind.
QString zielEndung(const QString& vorlage, bool wort) {
    const QString endung = QFileInfo(vorlage).suffix().toLower();
    if (endung == u"doc")
        return s("docx");
    if (endung == u"xls")
        return s("xlsx");
    return endung.isEmpty() ? (wort ? s("docx") : s("xlsx")) : endung;
}

// With several rows a letter takes the printer of the first and a workbook that of the last. The
// result is empty without rows or without the column.
QString druckerVon(const db::Cursor* curoffice, bool letzte) {
    if (!curoffice || curoffice->rowCount() == 0 || !curoffice->hasField(s("cdrucker")))
        return {};
    return curoffice->value(letzte ? curoffice->rowCount() - 1 : 0, curoffice->fieldIndex(s("cdrucker"))).toString().trimmed();
}

// A print callback given by the caller takes the place of the platform's printing. A failure is
// shown here, so callers need not report it again.
bool drucken(const OfficeDienste& d, const QString& datei, const QString& drucker) {
    QString fehler;
    const bool ok = d.drucken ? d.drucken(datei, drucker, fehler) : officefile::drucken(datei, drucker, fehler);
    if (!ok)
        frame::basemsgbox(archive::officeFehler(fehler), frame::IconExclamation);
    return ok;
}

// Repeats until the file is written or the user gives up, since a target still open in Word can be
// closed in the meantime.
bool schreibenMitWiederholung(const officefile::Paket& paket, const QString& ziel) {
    for (;;) {
        QString fehler;
        if (officefile::paketSchreiben(paket, ziel, fehler))
            return true;
        if (frame::basemsgbox(s("Das Dokument kann nicht erstellt werden, bitte prüfen Sie ob Word geschlossen ist"),
                              frame::ButtonsRetryCancel | frame::IconExclamation) != frame::ResultRetry)
            return false;
    }
}

// The state of one office() call. It refers to that call's arguments and must not outlive it; its
// temporary folder is deleted along with it. office() fills the members by position, so a new
// member has to be added there in the same place.
struct Lauf {
    db::DataSession& session;
    const OfficeAufruf& aufruf;
    const OfficeQuellen& quellen;
    const OfficeDienste& dienste;
    QString vorlage;
    Briefdaten daten;
    QHash<QString, double> summen;
    QTemporaryDir arbeit;
    OfficeErgebnis ergebnis;

    bool wort();
    bool tabelle();
    QString ziel(bool wortVorlage) const {
        // A target named by the caller is used as given, even if the file exists, and counts for
        // letters only. In the other cases a free name in the system's temporary folder is chosen.
        if (wortVorlage && !aufruf.ctargetfile.trimmed().isEmpty())
            return QFileInfo(aufruf.ctargetfile.trimmed()).absoluteFilePath();
        const QFileInfo v(vorlage);
        return neueZieldatei(QDir::tempPath(), v.completeBaseName() + u'.' + zielEndung(vorlage, wortVorlage));
    }
};

bool Lauf::wort() {
    QString fehler;
    std::optional<officefile::Paket> paket = vorlageLesen(vorlage, arbeit, fehler);
    // Two failures meet here: without a package `fehler` says why reading failed, with one the
    // file is readable but of the wrong kind.
    if (!paket || !istTextdokument(*paket)) {
        frame::basemsgbox(paket ? s("Die Vorlage „%1“ ist kein Textdokument.").arg(QFileInfo(vorlage).fileName()) : fehler, frame::IconStop);
        return false;
    }
    Platzhalterwerte werte;
    // Turns each value into its display text on the way in, as a letter can only take text;
    // tabelle() passes the same fields on with their types.
    const auto quelle = [&werte](const Felder& felder) {
        for (const auto& [name, wert] : felder)
            werte.hinzu(name, anzeige(wert));
    };
    quelle(aktuelleZeile(quellen.curoffice));
    if (quellen.curerg && frame::appContext().run.cfirmalogin.trimmed().toLower().startsWith(s("morvik"))) {
        // This firm's list holds sales positions: its first row with what the letter adds to it.
        std::vector<qint64> positionen;
        // The index is negative when the list lacks the column; the loop condition then keeps the
        // position list empty.
        const int id = quellen.curerg->fieldIndex(s("interne_id"));
        // Rows hidden in the list are left out, so the letter covers what the user sees.
        for (int r = 0; id >= 0 && r < quellen.curerg->rowCount(); ++r)
            if (quellen.curerg->isVisible(r))
                positionen.push_back(zahl(quellen.curerg->value(r, id)));
        quelle(zeileVon(quellen.curerg, 0));
        quelle(positionslisteFelder(session, positionen));
    } else {
        quelle(aktuelleZeile(quellen.curerg));
    }
    quelle(aktuelleZeile(quellen.curadt));
    if (daten.anschriftGefunden)
        quelle(daten.curanschriften);
    if (daten.beleg)
        quelle(daten.curdaten);
    quelle(benutzerFelder());
    // The brackets belong to the placeholder's name; nothing is evaluated here.
    werte.hinzu(s("date()"), QDate::currentDate().toString(s("dd.MM.yyyy")));
    ergebnis.gefuellt = textPlatzhalterFuellen(*paket, werte);
    // A failure is shown but does not end the run: the letter is still written and handed on.
    if (daten.beleg && !positionenEintragen(*paket, daten.positionen, daten.mwstSatz, fehler))
        frame::basemsgbox(fehler, frame::IconExclamation);
    const QString datei = ziel(true);
    if (!schreibenMitWiederholung(*paket, datei))
        return false;
    ergebnis.datei = datei;
    // Printing ends the run before filing and showing. The letter is on disk by then, so a failed
    // print, already reported by drucken(), still counts as success.
    if (aufruf.lprint)
        return drucken(dienste, datei, druckerVon(quellen.curoffice, false)) || true;
    // A missing filing service costs the user the filing but not the letter, which is shown all
    // the same.
    if (!dienste.briefAblage)
        frame::nichtVerfuegbar("briefAblage",
                               s("Ablegen der einzelnen Schreiben beim Kunden leider nicht möglich\nDie Briefablage ist nicht verfügbar."),
                               frame::IconInformation, s("Ablage nicht möglich"));
    else
        dienste.briefAblage(datei, daten.adresse, daten.aufid, daten.besid);
    if (dienste.zeigen)
        dienste.zeigen(datei);
    else
        frame::nichtVerfuegbar("zeigen", s("Das Öffnen im Office-Programm ist nicht verfügbar."), frame::IconExclamation);
    return true;
}

bool Lauf::tabelle() {
    // Both dates are today unless the template is a turnover one, where the service replaces them.
    // Other workbooks therefore see today in `dvon` and `dbis`.
    QDate von = QDate::currentDate(), bis = von;
    const bool umsatz = vorlage.contains(s("umsatz"), Qt::CaseInsensitive);
    if (umsatz) {
        if (!dienste.umsatzzeitraum) {
            frame::nichtVerfuegbar("umsatzzeitraum", s("umsaetze nicht verfügbar"), frame::IconExclamation);
            return false;
        }
        // False ends the run without a message and before the template is read.
        if (!dienste.umsatzzeitraum(von, bis))
            return false;
    }
    QString fehler;
    std::optional<officefile::Paket> mappe = vorlageLesen(vorlage, arbeit, fehler);
    // This part is what makes a package an Excel workbook; a text document read without error
    // fails here.
    if (!mappe || !mappe->teil(s("xl/workbook.xml"))) {
        frame::basemsgbox(mappe ? s("Die Vorlage „%1“ ist keine Tabelle.").arg(QFileInfo(vorlage).fileName()) : fehler, frame::IconStop);
        return false;
    }
    // The variables: gathered values, then the cursors' current rows (a later one wins).
    expr::Variables basis;
    setzen(basis, daten.gesammelt);
    setzen(basis, benutzerFelder());
    if (daten.anschriftGefunden)
        setzen(basis, daten.curanschriften);
    for (const QString& n : kNachkalkSummen)
        basis.set(n, expr::Value(summen.value(n, 0.0)));
    // The year of the period's end, which matters when the period crosses a year.
    basis.set(s("jahr"), expr::Value(bis.year()));
    basis.set(s("dvon"), expr::Value(von));
    basis.set(s("dbis"), expr::Value(bis));
    setzen(basis, aktuelleZeile(quellen.curerg));
    setzen(basis, aktuelleZeile(quellen.curoffice));
    setzen(basis, aktuelleZeile(quellen.curadt));

    Tabellendaten t;
    // `t` holds plain pointers to `basis` and to the sets in `zeilen`, so both must live until
    // tabelleFuellen has returned.
    t.basis = &basis;
    std::vector<std::unique_ptr<expr::Variables>> zeilen;
    // One source of rows is chosen. An office cursor wins even when it has no visible row;
    // positions need a template made for them; the turnover query runs when neither applies.
    if (quellen.curoffice) {
        for (int r = 0; r < quellen.curoffice->rowCount(); ++r)
            if (quellen.curoffice->isVisible(r)) {
                zeilen.push_back(variablenAus(zeileVon(quellen.curoffice, r)));
                t.officeZeilen.push_back(zeilen.back().get());
            }
    } else if (quellen.curadt && istPositionsvorlage(*mappe)) {
        for (int r = 0; r < quellen.curadt->rowCount(); ++r)
            if (quellen.curadt->isVisible(r)) {
                const Felder f = zeileVon(quellen.curadt, r);
                zeilen.push_back(variablenAus(f));
                t.positionen.push_back(zeilen.back().get());
                // Kept in step with `positionen`: entry i names row i, and a list without a
                // `position` column gives empty names.
                t.positionsNamen.push_back(anzeige(feldwert(f, "position")));
            }
    } else if (umsatz) {
        // A period that starts within a month counts from the next full month, while its last
        // month counts whole. 15.03.2024 to 10.06.2024 becomes 202404 to 202406; 15.03.2024 to
        // 20.03.2024 becomes 202404 to 202403 and finds nothing. Year times 100 plus month keeps
        // the order across years.
        const QDate erster = von.day() == 1 ? von : QDate(von.year(), von.month(), 1).addMonths(1);
        db::Database& db = session.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} > 0 AND {} > 0 "
                                          u"AND {} * 100 + {} BETWEEN ? AND ? ORDER BY {}, {}, {}, {}",
                                          UM::ums_nmonat, UM::ums_njahr, UM::ums_cwerk, UM::ums_numsatz, UM::ums_nreg, UM::ums_naltquot,
                                          UM::ums_nneuquot, UM::ums_ngut, UM::ums_nschrott, UM::ums_lintern, UM::kTable, UM::ums_njahr,
                                          UM::ums_nmonat, UM::ums_njahr, UM::ums_nmonat, UM::ums_njahr, UM::ums_nmonat, UM::ums_cwerk,
                                          UM::ums_lintern),
                              {erster.year() * 100 + erster.month(), bis.year() * 100 + bis.month()});
        std::vector<std::vector<QVariant>> rows;
        while (q.next()) {
            std::vector<QVariant> z;
            // The conversion goes by column position in the SELECT: 2 is the plant as trimmed
            // text, 9 the internal flag, and the rest are numbers, with null read as 0. Changing
            // the column list means changing these indexes.
            for (int i = 0; i < 10; ++i)
                z.push_back(i == 2 ? QVariant(q.value(i).toString().trimmed()) : i == 9 ? QVariant(q.value(i).toBool()) : QVariant(q.value(i).toDouble()));
            rows.push_back(std::move(z));
        }
        t.umsaetze = std::move(rows);
    }
    if (!tabelleFuellen(*mappe, t, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop);
        return false;
    }
    const QString datei = ziel(false);
    QString schreibfehler;
    if (!officefile::paketSchreiben(*mappe, datei, schreibfehler)) {
        frame::basemsgbox(schreibfehler, frame::IconStop);
        return false;
    }
    ergebnis.datei = datei;
    // As with letters, a failed print leaves the result a success, because the workbook has been
    // written.
    if (aufruf.lprint)
        return drucken(dienste, datei, druckerVon(quellen.curoffice, true)) || true;
    if (dienste.zeigen)
        dienste.zeigen(datei);
    else
        frame::nichtVerfuegbar("zeigen", s("Das Öffnen im Office-Programm ist nicht verfügbar."), frame::IconExclamation);
    return true;
}

}  // namespace

QString neueZieldatei(const QString& ordner, const QString& vorlage) {
    const QFileInfo v(vorlage);
    const QDir dir(ordner);
    QString name = dir.filePath(v.fileName());
    // If `Brief.docx` exists, `Brief_2.docx` is tried, then `Brief_3.docx` and so on, so earlier
    // results remain.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(s("%1_%2.%3").arg(v.completeBaseName()).arg(n).arg(v.suffix()));
    return name;
}

OfficeErgebnis office(db::DataSession& session, const OfficeAufruf& aufruf, const OfficeQuellen& quellen, const OfficeDienste& dienste) {
    // The braces follow the member order of Lauf: after the template name come the letter data,
    // the sums, the temporary folder and the result, all starting empty.
    Lauf lauf{session, aufruf, quellen, dienste, aufruf.cfile.trimmed(), {}, {}, {}, {}};
    const Felder liste = aktuelleZeile(quellen.curerg);
    // In this case the service supplies the template path, `cfile` being merely its input. No
    // letter data are gathered, so the address in the result keeps its default.
    if (aufruf.nstatus == 20000) {
        if (!dienste.versand) {
            frame::nichtVerfuegbar("versand", s("versand nicht verfügbar"), frame::IconExclamation);
            return lauf.ergebnis;
        }
        // The caller's id goes first; without one the current list row decides, and without a row
        // the id is 0.
        const qint64 nid = aufruf.nid != 0 ? aufruf.nid : zahl(feldwert(liste, "interne_id"));
        lauf.vorlage = dienste.versand(nid, aufruf.nstatus, lauf.vorlage, aufruf.nart, aufruf.lprint).trimmed();
        if (lauf.vorlage.isEmpty())
            return lauf.ergebnis;
    } else {
        // No template is no error: the caller gets the untouched result without a message.
        if (lauf.vorlage.isEmpty())
            return lauf.ergebnis;
        if (!QFileInfo::exists(lauf.vorlage)) {
            frame::basemsgbox(s("Datei '%1' nicht gefunden").arg(lauf.vorlage), frame::IconStop);
            return lauf.ergebnis;
        }
        lauf.vorlage = QFileInfo(lauf.vorlage).absoluteFilePath();
        // Columns that the list does not have arrive as 0 through feldwert() and zahl().
        lauf.daten = briefdatenSammeln(session, aufruf.nstatus, zahl(feldwert(liste, "interne_id")), zahl(feldwert(liste, "interne_adrid")),
                                       zahl(feldwert(liste, "interne_adrid2")));
        // Skipped sums leave `summen` empty, and a workbook then sees zeros.
        if ((aufruf.nstatus == 10 || aufruf.nstatus == 11) && !aufruf.lkeinenachkalkulation && dienste.nachkalkulation)
            dienste.nachkalkulation(lauf.daten.aufid, lauf.summen);
    }
    // Set before the document is made, so the caller learns the address even if writing fails.
    lauf.ergebnis.adresse = lauf.daten.adresse;
    const QString endung = QFileInfo(lauf.vorlage).suffix().toUpper();
    // The prefix also covers `docx` and `docm`, and below it `xlsx` and `xlsm`. The comparison is
    // in capitals, so the case of the file name does not matter.
    if (endung.startsWith(u"DOC") || endung == u"ODT")
        lauf.ergebnis.ok = lauf.wort();
    else if (endung.startsWith(u"XLS"))
        lauf.ergebnis.ok = lauf.tabelle();
    else
        frame::basemsgbox(s("Die Vorlage „%1“ ist weder ein Text- noch ein Tabellendokument.").arg(QFileInfo(lauf.vorlage).fileName()),
                          frame::IconStop);
    return lauf.ergebnis;
}

}  // namespace mivo::office::documents

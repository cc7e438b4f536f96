/*
 * Finds sales documents together with their customer's postal data, loads a customer's
 * communication numbers and opens the document form for a chosen document. The two searches differ
 * only in their condition and share one reader, which adds the filter on deleted rows and the sort
 * order. An empty number or an id of 0 ends a lookup before the database is asked.
 */
#include "sales/documents/editor/Belegsuche.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

#include <iterator>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace Ko = F::kommunikation;
namespace K = F::kategorien;
namespace KZ = F::katzuordnung;

namespace {

// Compared with the folder's kat_ntyp in belegsucheOeffnen, not with a document's status.
constexpr int kAuftrag = 11;

// The text begins with AND, so it can only follow a condition that is already there.
QString lebend(db::Database& database, const char* alias) {
    return QStringLiteral(" AND %1.\"row_deleted\" = %2").arg(QString::fromLatin1(alias), database.falseLiteral());
}

// The condition is spliced into the statement as it stands and needs one placeholder for each
// entry of werte, in the same order. Callers put field names in it and pass typed input as values.
std::optional<SuchBeleg> lesen(db::Database& database, const QString& wo, const QVariantList& werte) {
    // The deleted filter of the address belongs to the join, not to WHERE. A document whose
    // customer is gone is therefore still found, with address id 0 and empty texts; in WHERE the
    // same filter would drop it.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{}",
                    A::auf_nid, A::auf_cfaufnr, Ad::adr_nid, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse, Ad::adr_cpostf,
                    Ad::adr_cpplz, Ad::adr_cplz, Ad::adr_cort, Ad::adr_cland, Ad::adr_cmatch, A::kTable, Ad::kTable, Ad::adr_nid,
                    A::auf_nadrid) +
        QStringLiteral(" AND d.\"row_deleted\" = ") + database.falseLiteral() + QStringLiteral(" WHERE ") + wo +
        lebend(database, "a") + db::sqlText(u" ORDER BY a.{}", A::auf_nid);
    QSqlQuery q = database.exec(sql, werte);
    // When several documents match, the sort order makes this the one with the lowest id.
    if (!q.next())
        return std::nullopt;
    SuchBeleg b;
    b.aufid = q.value(0).toLongLong();
    b.nummer = q.value(1).toString().trimmed();
    b.adrid = q.value(2).toLongLong();
    // The order must follow the selected columns from index 3 on: column 3 fills vorname, column 4
    // name, and so on to column 11 for match.
    QString* felder[] = {&b.vorname, &b.name, &b.strasse, &b.postfach, &b.postfachPlz, &b.plz, &b.ort, &b.land, &b.match};
    for (int i = 0; i < int(std::size(felder)); ++i)
        *felder[i] = q.value(3 + i).toString().trimmed();
    return b;
}

}  // namespace

QStringList suchArten() {
    return {QStringLiteral("Auftrag-Nr."), QStringLiteral("Angebot-Nr."), QStringLiteral("Lieferschein-Nr."),
            QStringLiteral("Rechnung-Nr."), QStringLiteral("Gutschrift-Nr.")};
}

int suchArtCode(int eintrag) {
    static constexpr int kCodes[] = {11, 10, 14, 13, 51};
    // Entries count from 1: entry 1 gives 11 and entry 4 gives 13. Entries 0 and 6 give 0, which
    // sucheBeleg answers with no result.
    return eintrag >= 1 && eintrag <= 5 ? kCodes[eintrag - 1] : 0;
}

std::optional<SuchBeleg> sucheBeleg(db::Database& database, int art, const QString& nummer) {
    const QString nr = nummer.trimmed();
    if (nr.isEmpty() || art == 0)
        return std::nullopt;
    // Numbers are compared trimmed, so that a stored padded number is found as typed.
    return lesen(database, db::sqlText(u"a.{} = ? AND TRIM(a.{}) = ?", A::auf_nstatus, A::auf_cfaufnr), {art, nr});
}

std::optional<SuchBeleg> sucheBeleg(db::Database& database, qint64 aufid) {
    if (aufid == 0)
        return std::nullopt;
    return lesen(database, db::sqlText(u"a.{} = ?", A::auf_nid), {aufid});
}

QStringList Kommunikationen::eintraege(int art) {
    static const char* const kListen[kArten][2] = {{"Telefon gesch.", "Telefon gesch.2"}, {"Telefon privat", "Telefon privat 2"},
                                                   {"Fax", "Fax2"},                       {"Mobiltelefon", "Mobiltelefon2"},
                                                   {"eMail", "eMail2"},                   {"Internetseite", "Internetseite2"}};
    if (art < 1 || art > kArten)
        return {};
    return {QString::fromUtf8(kListen[art - 1][0]), QString::fromUtf8(kListen[art - 1][1])};
}

Kommunikationen kommunikationen(db::Database& database, qint64 adrid) {
    Kommunikationen k;
    if (adrid == 0)
        return k;
    // Sorted by kind, place and id, so that of two rows on the same place the one with the lower
    // id comes first and is kept below.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", Ko::kom_nart, Ko::kom_nartlfd, Ko::kom_cwert,
                                            Ko::kTable, Ko::kom_nadrid) +
                                    QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral() +
                                    db::sqlText(u" ORDER BY {}, {}, {}", Ko::kom_nart, Ko::kom_nartlfd, Ko::kom_nid),
                                {adrid});
    // Remembers which kinds have had their first row. A customer whose only fax row is on place 2
    // starts with place 2 for kind 3, while a kind without rows keeps the initial place 1.
    std::array<bool, Kommunikationen::kArten> erste{};
    while (q.next()) {
        const int art = q.value(0).toInt();
        // Kinds outside 1 to 6 would index past the arrays, so their rows are skipped.
        if (art < 1 || art > Kommunikationen::kArten)
            continue;
        const int platz = q.value(1).toInt();
        auto& werte = k.werte_[size_t(art - 1)];
        if (!werte.contains(platz))
            werte.insert(platz, q.value(2).toString());
        if (!erste[size_t(art - 1)]) {
            erste[size_t(art - 1)] = true;
            k.gewaehlt_[size_t(art - 1)] = platz;
        }
    }
    return k;
}

QString webAdresse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.contains(QStringLiteral("http://"), Qt::CaseInsensitive) || t.contains(QStringLiteral("https://"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("http://") + t;
}

QString mailAdresse(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : QStringLiteral("mailto:") + t;
}

bool belegsucheOeffnen(db::Database& database, qint64 aufid) {
    if (aufid == 0) {
        // Id 0 would make the document form start a new document.
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie zuerst einen Beleg aus."), frame::IconExclamation,
                          QStringLiteral("Suche Auftrag"));
        return false;
    }
    const QString keinRecht = QStringLiteral("Sie haben hierfür keine Berechtigung");
    if (!frame::berechtigung(QStringLiteral("A"), 8) || !frame::berechtigung(QStringLiteral("A3"), 8)) {
        frame::basemsgbox(keinRecht, frame::IconStop);
        return false;
    }
    // A document can lie in several folders and then gives several keys. If it lies in none, the
    // key A3 added below decides alone.
    QStringList keys;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT k.{} FROM {} k JOIN {} z ON k.{} = z.{} WHERE z.{} = ? AND k.{} = ?", K::kat_ckey,
                                            K::kTable, KZ::kTable, K::kat_nid, KZ::akt_nkatid, KZ::akt_nzuord, K::kat_ntyp) +
                                    lebend(database, "k") + lebend(database, "z"),
                                {aufid, kAuftrag});
    while (q.next())
        keys << q.value(0).toString().trimmed();
    keys << QStringLiteral("A3");
    // One key is enough for each right, and it need not be the same key: right 24 on one folder
    // and right 2 on another open the form for writing.
    bool oeffnen = false, schreiben = false;
    for (const QString& key : keys) {
        oeffnen = oeffnen || frame::berechtigung(key, 24);
        schreiben = schreiben || frame::berechtigung(key, 2);
    }
    if (!oeffnen) {
        frame::basemsgbox(keinRecht, frame::IconStop);
        return false;
    }
    // The rights only decide whether and how the form is called; the result returned is the one
    // openEntryForm reports.
    nav::EntryFormCall call;
    call.form = QStringLiteral("auftrag");
    call.args = {aufid};
    call.readOnly = !schreiben;
    return nav::openEntryForm(call);
}

}  // namespace mivo::sales

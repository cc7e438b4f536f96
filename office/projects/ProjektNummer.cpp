/*
 * Finds the number range for projects, draws numbers from it and checks them against the live
 * projects. A preview leaves the counter alone and a final draw stores it; both take their key
 * from nummernSchluessel and their check from vergeben. Renumbering puts a preview into the
 * buffered project row and marks it provisional.
 */
#include "office/projects/ProjektNummer.h"

#include "frame/data/NumberRanges.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A draw can only go round when every candidate is taken; this many are enough for any range.
constexpr int kVersuche = 1000;

// `endgueltig` is what separates a draw that stores the counter from a mere preview; the rest is
// the same for both.
frame::NeueNummer argumente(const QString& schluessel, const NummerWerte& werte, bool endgueltig) {
    frame::NeueNummer args;
    args.ckey = schluessel;
    args.ddatum = werte.datum.isValid() ? werte.datum : QDate::currentDate();
    args.lentguelt = endgueltig;
    args.nzentrale = werte.kundennummer;
    return args;
}

// `ausser` leaves out the project being numbered, so its own stored number does not count as
// taken. Other document kinds may carry the same number, since only live rows of kind kProjekt are
// counted.
bool vergeben(db::Database& database, const QString& nummer, qint64 ausser) {
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE RTRIM({}) = ? AND {} = ? AND {} <> ? AND ", A::kTable, A::auf_cfaufnr,
                                    A::auf_nstatus, A::auf_nid) +
                        db::liveRows(database);
    return database.scalar(sql, {nummer.trimmed(), kProjekt, ausser}).toInt() > 0;
}

}  // namespace

QString nummernSchluessel(db::Database& database) {
    const QString eigener = QString::fromLatin1(kSchluessel);
    const auto hatMaske = [&database](const QString& schluessel) {
        QString key = schluessel;
        return !frame::get_maske(database, key).isEmpty();
    };
    if (hatMaske(eigener))
        return eigener;
    // The navigator's key comes from an optional service and counts only if its range has a mask;
    // otherwise the own key is returned, even without a mask.
    const auto& knoten = projektDienste().projektSchluessel;
    const QString navigator = knoten ? knoten().trimmed() : QString();
    return !navigator.isEmpty() && hatMaske(navigator) ? navigator : eigener;
}

bool maskeMitKunde(db::Database& database) {
    QString key = nummernSchluessel(database);
    return frame::get_maske(database, key).contains(QLatin1Char('Z'));
}

QString vorlaeufigeNummer(db::Database& database, const NummerWerte& werte, qint64 ausser) {
    const QString schluessel = nummernSchluessel(database);
    frame::NeueNummer vorschau = argumente(schluessel, werte, false);
    QString nummer = frame::neue_nummer(database, vorschau).trimmed();
    // If 8 is previewed but taken, the final draw uses up 8 and the next preview shows 9, with the
    // counter left at 8. Without the draw in between the preview would show 8 again.
    for (int versuch = 0; versuch < kVersuche && !nummer.isEmpty() && vergeben(database, nummer, ausser); ++versuch) {
        frame::NeueNummer verbrauchen = argumente(schluessel, werte, true);
        if (frame::neue_nummer(database, verbrauchen).isEmpty())
            return {};
        frame::NeueNummer naechste = argumente(schluessel, werte, false);
        nummer = frame::neue_nummer(database, naechste).trimmed();
    }
    return nummer;
}

QString endgueltigeNummer(db::Database& database, const NummerWerte& werte, qint64 ausser) {
    const QString schluessel = nummernSchluessel(database);
    // Each round stores the counter, so a taken number is passed over for good. An empty draw ends
    // the loop at once, as repeating it would not help.
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        frame::NeueNummer args = argumente(schluessel, werte, true);
        const QString nummer = frame::neue_nummer(database, args).trimmed();
        if (nummer.isEmpty() || !vergeben(database, nummer, ausser))
            return nummer;
    }
    return {};
}

QString kundennummer(db::Database& database, qint64 adrid) {
    if (adrid <= 0)
        return {};
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_ckdnr, AD::kTable, AD::adr_nid), {adrid})
        .toString()
        .trimmed();
}

bool projektNeuNummerieren(Projekt& projekt) {
    db::Cursor& a = projekt.auftrag();
    NummerWerte werte{a.value(n(A::auf_deing)).toDate(), kundennummer(projekt.database(), a.value(n(A::auf_nadrid)).toInt())};
    // Its own id is excluded, and an empty result returns before any field is touched.
    const QString nummer = vorlaeufigeNummer(projekt.database(), werte, a.id());
    if (nummer.isEmpty())
        return false;
    a.setValue(n(A::auf_cfaufnr), nummer);
    // A sub-project keeps its main project's number here, so `unterprojekt` must be set before
    // this call.
    if (!projekt.unterprojekt)
        a.setValue(n(A::auf_cprojnr), nummer);
    projekt.nummerVorlaeufig = true;
    return true;
}

}  // namespace mivo::office::projects

/*
 * Loads the catalogue of rights from a CSV file and selects those offered for a given type.
 * Loading does not throw for an unreadable file or a missing column; it yields an empty catalogue
 * with an error text. rechtekatalog() keeps one shared instance, read on first use and unchanged
 * until the program ends.
 */
#include "masters/properties/Rechtekatalog.h"

#include "frame/menu/CsvTable.h"
#include "platform/dbf/ShippedData.h"

#include <QDir>
#include <QFile>

namespace mivo::masters::properties {

namespace {
constexpr int kJederTyp = -1000000;
}

Rechtekatalog Rechtekatalog::laden(const QString& ordner) {
    const QString pfad = QDir(ordner.isEmpty() ? dbf::shippedDataFolder() : ordner).filePath(QStringLiteral("rechte.csv"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        Rechtekatalog k;
        k.fehler_ = QStringLiteral("Der Rechtekatalog %1 fehlt oder ist nicht lesbar.").arg(QDir::toNativeSeparators(pfad));
        return k;
    }
    return ausText(QString::fromUtf8(datei.readAll()), QDir::toNativeSeparators(pfad));
}

Rechtekatalog Rechtekatalog::ausText(const QString& text, const QString& quelle) {
    Rechtekatalog k;
    // Thrown from the problem callback to leave the reader early, since the callback has no return
    // value to stop it with. Other kinds of problem are ignored and reading goes on.
    struct Stopp {};
    try {
        frame::readCsvTable(
            text, {"rec_nid", "rec_cbez", "rec_nstat", "rec_nstat2", "rec_nstat3", "rec_mstat"},
            [&](const frame::CsvRecord& r) {
                bool ok = false;
                KatalogRecht recht;
                recht.nid = r.get("rec_nid").trimmed().toInt(&ok);
                // A row without a numeric id is skipped, whereas an empty status simply reads as
                // 0.
                if (!ok)
                    return;
                recht.bez = r.get("rec_cbez").trimmed();
                recht.stat = r.get("rec_nstat").trimmed().toInt();
                recht.stat2 = r.get("rec_nstat2").trimmed().toInt();
                recht.stat3 = r.get("rec_nstat3").trimmed().toInt();
                recht.mstat = r.get("rec_mstat").trimmed();
                k.rechte_.push_back(recht);
            },
            [&](int zeile, frame::CsvProblem problem, const QString& was) {
                if (problem == frame::CsvProblem::MissingColumn) {
                    k.fehler_ = QStringLiteral("Der Rechtekatalog %1 ist nicht lesbar: %2").arg(quelle, was);
                    throw Stopp{};
                }
                (void)zeile;
            });
    } catch (const Stopp&) {
        k.rechte_.clear();
    }
    return k;
}

std::vector<KatalogRecht> Rechtekatalog::angeboten(int typ) const {
    // Type 0 is looked up as -1, so gefragt is never 0. A rec_nstat of 0 fits types from 0
    // upwards: type 5 accepts 0 or 5, type 0 accepts 0 or -1, type -1 only -1, each besides
    // kJederTyp.
    const int gefragt = typ == 0 ? -1 : typ;
    const int alleWert = typ < 0 ? typ : 0;
    std::vector<KatalogRecht> r;
    for (const KatalogRecht& k : rechte_) {
        const bool angebot = k.stat == alleWert || k.stat == gefragt || k.stat == kJederTyp || k.stat2 == gefragt ||
                             k.stat2 == kJederTyp || k.stat3 == gefragt || k.stat3 == kJederTyp;
        if (!angebot)
            continue;
        // The list narrows the choice further, even for kJederTyp: with "3, 7" the right is kept
        // for type 7 and dropped for type 5.
        if (!k.mstat.isEmpty()) {
            bool drin = false;
            for (const QString& t : k.mstat.split(QLatin1Char(',')))
                drin = drin || t.trimmed().toInt() == gefragt;
            if (!drin)
                continue;
        }
        r.push_back(k);
    }
    return r;
}

const Rechtekatalog& rechtekatalog() {
    static const Rechtekatalog k = Rechtekatalog::laden();
    return k;
}

}  // namespace mivo::masters::properties

/*
 * Turns the positional, loosely typed argument list of the editor call into an AufgabeAufruf.
 * Short lists and unusable values are tolerated: numbers fall back to 0, the date stays invalid
 * and the time stays empty.
 */
#include "office/AufgabeAufruf.h"

#include <QVariantMap>

namespace mivo::office {

namespace {
qint64 zahl(const QVariantList& args, int i) {
    bool ok = false;
    const qint64 v = args.value(i).toLongLong(&ok);
    return ok ? v : 0;
}
}  // namespace

AufgabeAufruf aufgabeAufruf(const QVariantList& args) {
    AufgabeAufruf a;
    a.nid = zahl(args, 0);
    a.nkat = zahl(args, 1);
    const QVariant datum = args.value(2);
    if (datum.typeId() == QMetaType::QDate || datum.typeId() == QMetaType::QDateTime)
        a.datum = datum.toDate();
    else if (datum.typeId() == QMetaType::QString)
        a.datum = QDate::fromString(datum.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // Keeps hours and minutes only, so "08:30:00" becomes "08:30".
    if (args.value(3).typeId() == QMetaType::QString)
        a.zeit = args.value(3).toString().trimmed().left(5);
    a.typ = int(zahl(args, 4));
    a.nadrid = zahl(args, 5);
    a.naufid = zahl(args, 6);
    a.nbesid = zahl(args, 7);
    a.nbrgid = zahl(args, 8);
    const QVariantMap daten = args.value(9).toMap();
    // An absent key leaves the optional unset, while a present but empty list gives an empty
    // vector, so a reader can tell the two apart. Ids that are 0 or not numeric are dropped;
    // negative ones stay.
    if (daten.contains(QStringLiteral("aPerID"))) {
        std::vector<qint64> ids;
        for (const QVariant& v : daten.value(QStringLiteral("aPerID")).toList())
            if (v.toLongLong() != 0)
                ids.push_back(v.toLongLong());
        a.personen = ids;
    }
    if (daten.contains(QStringLiteral("lPrivat")))
        a.privat = daten.value(QStringLiteral("lPrivat")).toBool();
    a.artikel = daten.value(QStringLiteral("nArtID")).toLongLong();
    if (daten.contains(QStringLiteral("cBetreff")))
        a.betreff = daten.value(QStringLiteral("cBetreff")).toString();
    return a;
}

}  // namespace mivo::office

#include "sales/positions/editor/PositionArgumente.h"

#include "articles/import/ImportZahl.h"
#include "frame/dialogs/MessageService.h"

namespace mivo::sales {

namespace {

// Logical false stands for "not given" in the callers' positional lists.
bool leer(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::Bool && !v.toBool()) ||
           (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

std::optional<db::Decimal> zahl(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return db::Decimal(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return db::Decimal::fromDouble(v.toDouble());
    default:
        return articles::zahlAusText(v.toString());
    }
}

void ablehnen(const QString& text) { frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("Nicht möglich")); }

bool logisch(const QVariantList& args, int i) {
    const QVariant& v = args.value(i);
    return !leer(v) && v.toBool();
}

}  // namespace

bool ganzzahlArgument(const QVariantList& args, int i, qint64& ziel) {
    const QVariant& v = args.value(i);
    if (leer(v))
        return true;
    const std::optional<db::Decimal> d = zahl(v);
    const std::optional<qint64> wert = d && d->isInteger() ? d->toInt64() : std::nullopt;
    if (!wert) {
        ablehnen(QStringLiteral("Die Angabe „%1“ ist keine gültige Nummer.").arg(v.toString().trimmed()));
        return false;
    }
    ziel = *wert;
    return true;
}

std::optional<PositionAufruf> positionAufruf(const QVariantList& args) {
    PositionAufruf a;
    if (!ganzzahlArgument(args, 0, a.nid) || !ganzzahlArgument(args, 1, a.naufid) || !ganzzahlArgument(args, 2, a.ncopy))
        return std::nullopt;
    const QVariant& gruppe = args.value(3);
    if (gruppe.typeId() == QMetaType::Bool)
        a.reklamation = gruppe.toBool();
    else if (!ganzzahlArgument(args, 3, a.npogid))
        return std::nullopt;
    if (!ganzzahlArgument(args, 4, a.nadtid2) || !ganzzahlArgument(args, 5, a.nartid))
        return std::nullopt;
    if (const QVariant& menge = args.value(6); !leer(menge)) {
        const std::optional<db::Decimal> m = zahl(menge);
        if (!m) {
            ablehnen(QStringLiteral("Die Menge „%1“ ist keine Zahl.").arg(menge.toString().trimmed()));
            return std::nullopt;
        }
        // 0 is as empty as a missing quantity.
        if (!m->isZero())
            a.nmenge = *m;
    }
    if (const QVariant& nummer = args.value(7); nummer.typeId() != QMetaType::Bool && !leer(nummer))
        a.cNewNumber = nummer.toString();
    a.lclose = logisch(args, 8);
    a.limport = logisch(args, 9);
    a.lneuKalk = logisch(args, 10);
    return a;
}

QVariantList leiharbeitArgumente(const PositionAufruf& a) {
    return {a.nid, a.naufid, a.ncopy, a.reklamation ? QVariant(true) : QVariant(a.npogid)};
}

}  // namespace mivo::sales

#include "time/imports/Herkunft.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::zeit::importe {

namespace H = mivo::fields::zeitherkunft;

namespace {
QString n(const char* feld) { return QString::fromUtf8(feld); }
// A share is kept under a key of its own beside the rows the source made.
QString anteilSchluessel(qint64 id) { return QStringLiteral("#anteil ") + QString::number(id); }
}  // namespace

Herkunft::Herkunft(db::DataSession& s, const QString& quelle) : quelle_(quelle) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", H::zhk_cquelle);
    spec.params = {quelle};
    const QString alias = QStringLiteral("herkunft_") + quelle;
    s.close(alias);
    cursor_ = &s.openTable(n(H::kTable), alias, spec);
    for (bool ok = cursor_->first(); ok; ok = cursor_->next()) {
        const QString tabelle = cursor_->value(n(H::zhk_ctabelle)).toString().trimmed();
        const qint64 id = cursor_->value(n(H::zhk_nzielid)).toInt();
        const QString schluessel = cursor_->value(n(H::zhk_cschluessel)).toString().trimmed();
        ziele_[tabelle].insert(schluessel, id);
        zeilen_[tabelle].insert(schluessel, cursor_->position());
        if (!schluessel.startsWith(u'#'))
            gemacht_[tabelle].insert(id);
    }
}

qint64 Herkunft::ziel(const QString& tabelle, const QString& schluessel) const {
    return ziele_.value(tabelle).value(schluessel, 0);
}

const QHash<QString, qint64>& Herkunft::alle(const QString& tabelle) const {
    static const QHash<QString, qint64> leer;
    const auto it = ziele_.find(tabelle);
    return it == ziele_.end() ? leer : *it;
}

bool Herkunft::stammtVonHier(const QString& tabelle, qint64 id) const {
    const auto it = gemacht_.find(tabelle);
    return it != gemacht_.end() && it->contains(id);
}

void Herkunft::merken(const QString& tabelle, const QString& schluessel, qint64 id) {
    cursor_->appendWithDefaults();
    cursor_->setValue(n(H::zhk_cquelle), quelle_);
    cursor_->setValue(n(H::zhk_ctabelle), tabelle);
    cursor_->setValue(n(H::zhk_nzielid), id);
    cursor_->setValue(n(H::zhk_cschluessel), schluessel);
    ziele_[tabelle].insert(schluessel, id);
    zeilen_[tabelle].insert(schluessel, cursor_->position());
    gemacht_[tabelle].insert(id);
}

int Herkunft::zeile(const QString& tabelle, const QString& schluessel) const {
    return zeilen_.value(tabelle).value(schluessel, -1);
}

double Herkunft::anteil(const QString& tabelle, qint64 id) const {
    const int z = zeile(tabelle, anteilSchluessel(id));
    if (z < 0)
        return 0;
    cursor_->go(z);
    return cursor_->value(n(H::zhk_nwert)).toDouble();
}

void Herkunft::anteilSetzen(const QString& tabelle, qint64 id, double wert) {
    const QString schluessel = anteilSchluessel(id);
    int z = zeile(tabelle, schluessel);
    if (z < 0) {
        cursor_->appendWithDefaults();
        cursor_->setValue(n(H::zhk_cquelle), quelle_);
        cursor_->setValue(n(H::zhk_ctabelle), tabelle);
        cursor_->setValue(n(H::zhk_nzielid), id);
        cursor_->setValue(n(H::zhk_cschluessel), schluessel);
        ziele_[tabelle].insert(schluessel, id);
        z = cursor_->position();
        zeilen_[tabelle].insert(schluessel, z);
    }
    cursor_->go(z);
    cursor_->setValue(n(H::zhk_nwert), db::Value::numeric(wert, 2));
}

}  // namespace mivo::zeit::importe

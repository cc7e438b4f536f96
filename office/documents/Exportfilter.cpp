#include "office/documents/Exportfilter.h"

#include "frame/data/RecordAccess.h"
#include "office/documents/ExportfilterFelder.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::office::documents {

namespace {
namespace E = mivo::fields::exfilter;
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Exportfilterliste::Exportfilterliste(db::Database& db, int ntyp) : session_(std::make_unique<db::DataSession>(db)), ntyp_(ntyp) {
    db::OpenSpec spec;
    spec.keyFields = {n(E::ex_ntyp)};
    spec.params = {ntyp};
    spec.order = n(E::ex_nid);
    cursor_ = &session_->openTable(n(E::kTable), {}, spec);
    setArt(Exportart::Hauptliste);
}

Exportfilterliste::~Exportfilterliste() = default;

std::vector<int> Exportfilterliste::zeilen() const {
    std::vector<int> out;
    for (int r = 0; r < cursor_->rowCount(); ++r)
        if (cursor_->isVisible(r) && cursor_->value(r, cursor_->fieldIndex(n(E::ex_ntyp2))).toInt() == int(art_))
            out.push_back(r);
    return out;
}

int Exportfilterliste::zeile() const {
    const std::vector<int> z = zeilen();
    return aktuell_ >= 0 && aktuell_ < int(z.size()) ? z[std::size_t(aktuell_)] : -1;
}

void Exportfilterliste::setArt(Exportart art) {
    art_ = art;
    aktuell_ = zeilen().empty() ? -1 : 0;
}

QStringList Exportfilterliste::namen() const {
    QStringList out;
    const int f = cursor_->fieldIndex(n(E::ex_cbez));
    for (int r : zeilen())
        out << cursor_->value(r, f).toString().trimmed();
    return out;
}

void Exportfilterliste::waehlen(int platz) {
    const int anzahl = int(zeilen().size());
    aktuell_ = anzahl == 0 ? -1 : std::clamp(platz, 0, anzahl - 1);
}

void Exportfilterliste::neu(const QString& name) {
    frame::neuer_datensatz(*session_, cursor_->alias(), n(E::ex_nid));
    cursor_->setValue(n(E::ex_cbez), name.left(30));
    cursor_->setValue(n(E::ex_ntyp), ntyp_);
    cursor_->setValue(n(E::ex_ntyp2), int(art_));
    const std::vector<int> z = zeilen();
    aktuell_ = int(std::find(z.begin(), z.end(), cursor_->position()) - z.begin());
}

void Exportfilterliste::loeschen() {
    const int r = zeile();
    if (r < 0)
        return;
    cursor_->go(r);
    cursor_->markDeleted();
    const int vorher = aktuell_ - 1;
    aktuell_ = zeilen().empty() ? -1 : std::max(vorher, 0);
}

Feldtabelle Exportfilterliste::felder(QString& fehler) const {
    fehler.clear();
    const int r = zeile();
    if (r < 0)
        return {};
    return feldtabelleLesen(cursor_->value(r, cursor_->fieldIndex(n(E::ex_mfelder))).toString(), fehler).value_or(Feldtabelle{});
}

void Exportfilterliste::felderMerken(const Feldtabelle& felder) {
    const int r = zeile();
    if (r >= 0)
        cursor_->setValue(r, cursor_->fieldIndex(n(E::ex_mfelder)), db::Value::memo(feldtabelleXml(felder)));
}

QString Exportfilterliste::datei() const {
    const int r = zeile();
    return r < 0 ? QString() : cursor_->value(r, cursor_->fieldIndex(n(E::ex_cdatei))).toString().trimmed();
}

void Exportfilterliste::setDatei(const QString& datei) {
    const int r = zeile();
    if (r >= 0 && datei.trimmed() != this->datei())
        cursor_->setValue(r, cursor_->fieldIndex(n(E::ex_cdatei)), datei.trimmed().left(200));
}

bool Exportfilterliste::geaendert() const { return cursor_->hasPendingChanges(); }

db::CommitResult Exportfilterliste::festschreiben() { return session_->commit(*cursor_); }

void Exportfilterliste::verwerfen() {
    cursor_->revert();
    setArt(art_);
}

}  // namespace mivo::office::documents

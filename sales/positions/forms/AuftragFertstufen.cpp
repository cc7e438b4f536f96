#include "sales/positions/forms/AuftragFertstufen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Decimal.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

const char* feldDer(int spalte) {
    switch (spalte) {
    case FertigungsstufenModell::InFertigung: return F::fertstufe_pos::fep_ninfert;
    case FertigungsstufenModell::Abgeschlossen: return F::fertstufe_pos::fep_nistfertig;
    case FertigungsstufenModell::Fertig: return F::fertstufe_pos::fep_lfertig;
    default: return F::fertigungsstufe::fer_cbez;
    }
}
}  // namespace

FertigungsstufenModell::FertigungsstufenModell(db::Cursor& stufen, db::Cursor& fortschritt, bool nurLesen, QObject* parent)
    : QAbstractTableModel(parent), stufen_(stufen), fortschritt_(fortschritt), nurLesen_(nurLesen) {
    neuLesen();
}

void FertigungsstufenModell::neuLesen() {
    beginResetModel();
    zeilen_.clear();
    for (int r = 0; r < stufen_.rowCount(); ++r)
        if (stufen_.isVisible(r))
            zeilen_.push_back(r);
    endResetModel();
}

int FertigungsstufenModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(zeilen_.size()); }
int FertigungsstufenModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

int FertigungsstufenModell::fortschrittZeile(int zeile) const {
    const qint64 stufe = stufen_.value(zeilen_[std::size_t(zeile)], stufen_.fieldIndex(n(F::fertigungsstufe::fer_nid))).toInt();
    const int feld = fortschritt_.fieldIndex(n(F::fertstufe_pos::fep_nfertid));
    for (int r = 0; r < fortschritt_.rowCount(); ++r)
        if (fortschritt_.isVisible(r) && fortschritt_.value(r, feld).toInt() == stufe)
            return r;
    return -1;
}

QVariant FertigungsstufenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString titel[] = {QStringLiteral("Fertigungsstufe"), QStringLiteral("In Fertigung"),
                                    QStringLiteral("abgeschlosse Menge"), QStringLiteral("Fertig")};
    return section >= 0 && section < 4 ? QVariant(titel[section]) : QVariant();
}

QVariant FertigungsstufenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int spalte = index.column();
    if (spalte == Stufe) {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return stufen_.value(zeilen_[std::size_t(index.row())], stufen_.fieldIndex(n(F::fertigungsstufe::fer_cbez))).toString().trimmed();
    }
    const int r = fortschrittZeile(index.row());
    if (r < 0)
        return {};
    const db::Value v = fortschritt_.value(r, fortschritt_.fieldIndex(n(feldDer(spalte))));
    if (spalte == Fertig)
        return role == Qt::CheckStateRole ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return v.toDecimal().toString(2).replace(u'.', u',');
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags FertigungsstufenModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || nurLesen_)
        return f;
    if (index.column() != Stufe && fortschrittZeile(index.row()) < 0)
        return f;
    return f | (index.column() == Fertig ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool FertigungsstufenModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int spalte = index.column();
    if (spalte == Stufe) {
        if (role != Qt::EditRole)
            return false;
        stufen_.setValue(zeilen_[std::size_t(index.row())], stufen_.fieldIndex(n(F::fertigungsstufe::fer_cbez)),
                         db::Value(value.toString().trimmed()));
    } else {
        const int r = fortschrittZeile(index.row());
        const int feld = fortschritt_.fieldIndex(n(feldDer(spalte)));
        if (spalte == Fertig) {
            if (role != Qt::CheckStateRole)
                return false;
            fortschritt_.setValue(r, feld, db::Value(value.toInt() == Qt::Checked));
        } else {
            if (role != Qt::EditRole)
                return false;
            QString text = value.toString().trimmed();
            text.remove(u'.').replace(u',', u'.');
            const std::optional<db::Decimal> zahl = text.isEmpty() ? std::optional<db::Decimal>(db::Decimal(0)) : db::Decimal::parse(text);
            if (!zahl) {
                frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
                return false;
            }
            try {
                fortschritt_.setValue(r, feld, db::Value::numeric(*zahl, 2));
            } catch (const std::exception& e) {
                frame::basemsgbox(QString::fromUtf8(e.what()), frame::IconExclamation);
                return false;
            }
        }
    }
    emit dataChanged(index, index);
    return true;
}

AuftragFertstufen::AuftragFertstufen(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("auftrag_fertstufen"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    liste_ = new QTableView(this);
    liste_->setObjectName(QStringLiteral("grdFertstufen"));
    liste_->horizontalHeader()->setStretchLastSection(false);
    liste_->verticalHeader()->hide();
    l->addWidget(liste_);
}

void AuftragFertstufen::aktivieren(bool erstes) {
    if (erstes) {
        fertigungsstufenZeilen(kontext_.edit);
        db::DataSession& s = kontext_.edit.session();
        modell_ = new FertigungsstufenModell(*s.cursor(n(kStufen)), *s.cursor(n(kStufenPos)), kontext_.form.lreadonly(), this);
        liste_->setModel(modell_);
        liste_->setColumnWidth(0, 300);
        for (int c = 1; c < 4; ++c)
            liste_->setColumnWidth(c, 150);
        if (modell_->rowCount() > 0)
            liste_->setCurrentIndex(modell_->index(0, 0));
        return;
    }
    auffrischen();
}

void AuftragFertstufen::auffrischen() {
    if (modell_)
        modell_->neuLesen();
}

}  // namespace mivo::sales::forms

#include "masters/forms/AdrAktivitaeten.h"

#include "frame/errors/UserError.h"
#include "masters/AdressAktivitaeten.h"
#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace mivo::masters {

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The first column: a picture per task, the mail with attachments (k) or the plain task (l).
class BildSpalte : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QIcon k() { return QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon); }
    static QIcon l() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p);
        const bool anhang = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        (anhang ? k() : l()).paint(p, option.rect.adjusted(0, 1, 0, -1));
    }
};

}  // namespace

AdrAktivitaeten::AdrAktivitaeten(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Aktivitäten1"));
    auto* layout = new QVBoxLayout(this);
    baseCOMBO1 = new ui::BaseCombo(this);
    baseCOMBO1->setObjectName(QStringLiteral("baseCOMBO1"));
    baseCOMBO1->setRowSource({QString(), QStringLiteral("offen"), QStringLiteral("erledigt")});
    layout->addWidget(baseCOMBO1);
    basegrid1 = new ui::BaseGrid(this, form_.lreadonly());
    basegrid1->setObjectName(QStringLiteral("basegrid1"));
    basegrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // only the done mark is ticked
    basegrid1->setItemDelegateForColumn(0, new BildSpalte(basegrid1));
    QFont f = basegrid1->font();
    f.setPointSize(8);
    basegrid1->setFont(f);
    layout->addWidget(basegrid1, 1);
    connect(baseCOMBO1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const db::Cursor* c = form_.session().cursor(QStringLiteral("curaufgaben"));
        for (int r = 0; c && r < basegrid1->cursorModel()->rowCount(); ++r) {
            const bool erledigt = c->value(basegrid1->cursorModel()->cursorRow(r), c->fieldIndex(QStringLiteral("erledigt"))).toBool();
            basegrid1->setRowHidden(r, (i == 1 && erledigt) || (i == 2 && !erledigt));
        }
    });
}

void AdrAktivitaeten::auffrischen() {
    baseCOMBO1->setCurrentIndex(0);
    try {
        aktivitaetenAnhaengen(form_.session(), stand_.nadrid);
        curaufgabenFuellen(form_.session(), stand_.nadrid);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("AKTIVITAETEN"), std::current_exception(), QStringLiteral("aktivitaeten"));
        return;
    }
    namespace AF = mivo::fields::aufgaben;
    const QString anhang = QString::fromLatin1(AF::auf_lemailhatanhang);
    basegrid1->setRecordSource(form_.session(), QStringLiteral("curaufgaben"),
                               {{anhang, anhang, QString(), true},
                                {n(AF::auf_ddate), n(AF::auf_ddate), QStringLiteral("Datum")},
                                {QStringLiteral("uhrzeit"), QStringLiteral("uhrzeit"), QStringLiteral("Uhrzeit")},
                                {QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("Text")},
                                {QStringLiteral("erledigt"), QStringLiteral("erledigt"), QStringLiteral("Erledigt"), true}});
    basegrid1->cursorModel()->setHeaderData(0, Qt::Horizontal, BildSpalte::k(), Qt::DecorationRole);
    basegrid1->AutoFit();
    basegrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    basegrid1->setColumnWidth(0, 16);
    basegrid1->setColumnWidth(4, std::max(40, basegrid1->columnWidth(4)));  // 40, or its caption's width
    form_.hinweiseSchliessen();
}

}  // namespace mivo::masters

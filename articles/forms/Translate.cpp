/*
 * Builds a grid for editing article texts per foreign language on top of a session cursor. The
 * constructor does all the work: it checks that articles and languages exist, loads the
 * translation rows, collects display names and stacks a name-showing proxy over the cursor model.
 * If either check fails it shows a message and returns early, leaving `liste` and `modell` null
 * and geoeffnet() false.
 */
#include "articles/forms/Translate.h"

#include "articles/Uebersetzungen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/CursorTableModel.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace ars = mivo::fields::artikellng;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Shows the article and the language by name; only the two texts are edited.
class Namen : public QIdentityProxyModel {
public:
    QHash<qint64, QString> artikel, sprachen;
    // Only the display text of the first two columns is replaced; the edit role still yields the
    // id. An id without an entry is shown as its number, so article 17 without a name reads "17".
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() < 2) {
            const qint64 id = QIdentityProxyModel::data(index, Qt::EditRole).toLongLong();
            return (index.column() == 0 ? artikel : sprachen).value(id, QString::number(id));
        }
        if (role == Qt::TextAlignmentRole && index.column() < 2)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }
    // Columns 0 and 1 hold the ids that tie a text to its article and language, so they lose the
    // editable flag; the other columns keep what the source model allows.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        return index.column() < 2 ? f & ~Qt::ItemIsEditable : f;
    }
};

}  // namespace

Translate::Translate(const ui::FormSetup& setup, const QList<qint64>& artikel, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("translate"));
    setWindowTitle(QStringLiteral("Übersetzen"));
    autosperr = false;
    if (artikel.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Es sind keine Artikel ausgewählt."), frame::IconExclamation);
        return;
    }
    const QList<Sprache> sprachen = uebersetzungsSprachen(session());
    if (sprachen.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Es sind keine Fremdsprachen angelegt."), frame::IconExclamation);
        return;
    }
    uebersetzungenLaden(session(), artikel);

    auto* namen = new Namen;
    // The proxy has no constructor taking a parent, so it is handed to the form here for deletion.
    namen->setParent(this);
    for (const Sprache& s : sprachen)
        namen->sprachen.insert(s.id, s.name);
    db::Database& db = session().database();
    for (const qint64 id : artikel) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable,
                                          A::art_nid),
                              {id});
        // An article that is not found gets no entry and falls back to its id in the grid.
        if (q.next())
            namen->artikel.insert(id, q.value(0).toString().trimmed() + QStringLiteral(" ") + q.value(1).toString().trimmed());
    }
    // The column order matters: Namen treats column 0 as the article and column 1 as the language.
    modell = new ui::CursorTableModel(session(), n(ars::kTable),
                                      {{{}, n(ars::ars_nartid), QStringLiteral("Artikel")},
                                       {{}, n(ars::ars_nsprid), QStringLiteral("Sprache")},
                                       {{}, n(ars::ars_ckbez), QStringLiteral("Kurzbezeichnung")},
                                       {{}, n(ars::ars_mbez), QStringLiteral("Bezeichnung")}},
                                      this);
    namen->setSourceModel(modell);
    contentLayout()->addWidget(new ui::BaseLabel(QStringLiteral("Texte der Artikel in den Fremdsprachen"), this));
    liste = new QTableView(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setModel(namen);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    // Widths are measured through the proxy, so the name maps have to be filled by now.
    liste->resizeColumnsToContents();
    // The short text gets at least 220 pixels: a measured 90 becomes 220, while 300 stays 300.
    liste->setColumnWidth(2, qMax(liste->columnWidth(2), 220));
    contentLayout()->addWidget(liste);
    resize(820, 360);
    geoeffnet_ = init();
}

}  // namespace mivo::articles

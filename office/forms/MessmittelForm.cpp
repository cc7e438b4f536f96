#include "office/forms/MessmittelForm.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "office/Messmittel.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace T = mivo::fields::aufgaben;
namespace R = mivo::fields::artikel_aufgaben;
namespace A = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

MessmittelForm::MessmittelForm(const ui::FormSetup& setup, qint64 aufgabe, QWidget* parent) : StandardForm2(setup, parent), aufgabe_(aufgabe) {
    setObjectName(QStringLiteral("messmittel"));
    setWindowTitle(QStringLiteral("Messmittel"));
    titleLabel()->setText(QStringLiteral("Messmittel"));
    // The task editor that opens this form holds the task's lock.
    autosperr = false;
    db::Cursor& t = session().openTable(n(T::kTable), n(T::kTable), db::OpenSpec::byKey(n(T::auf_nid), aufgabe));
    if (!t.first() || t.eof()) {
        frame::basemsgbox(QStringLiteral("Der Eintrag wurde nicht gefunden."), frame::IconExclamation, QStringLiteral("Messmittel"));
        return;
    }
    setMainCursor(n(T::kTable));
    session().openTable(n(R::kTable), n(kMessmittelAlias), db::OpenSpec::byKey(n(R::ara_naufid), aufgabe));

    auto* layout = new QVBoxLayout;
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Artikel"), this));
    artikel = new ui::BaseComboText(this);
    artikel->setObjectName(QStringLiteral("artikel"));
    artikel->settings.ntype = 2;
    artikel->settings.canzeigefeld = n(A::art_ckbez);
    artikel->setEnabled(ui::lookupTypeRow(2).has_value());
    zeile->addWidget(artikel, 1);
    hinzufuegen = new QPushButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegen->setObjectName(QStringLiteral("hinzufuegen"));
    zeile->addWidget(hinzufuegen);
    layout->addLayout(zeile);
    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    layout->addWidget(liste, 1);
    entfernen = new QPushButton(QStringLiteral("Entfernen"), this);
    entfernen->setObjectName(QStringLiteral("entfernen"));
    layout->addWidget(entfernen, 0, Qt::AlignLeft);
    contentLayout()->addLayout(layout);
    connect(hinzufuegen, &QPushButton::clicked, this, [this] { artikelHinzufuegen(artikel->value()); });
    connect(entfernen, &QPushButton::clicked, this, &MessmittelForm::auswahlEntfernen);
    zeigen();
    resize(460, 360);
    geoeffnet_ = init();
}

void MessmittelForm::zeigen() {
    liste->clear();
    db::Cursor& c = *session().cursor(n(kMessmittelAlias));
    for (int row = 0; row < c.rowCount(); ++row) {
        if (!c.isVisible(row))
            continue;
        const qint64 art = c.value(row, c.fieldIndex(n(R::ara_nartid))).toInt();
        QSqlQuery q = session().database().exec(
            db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable, A::art_nid), {art});
        const QString text = q.next() ? (q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()) : QString::number(art);
        auto* item = new QListWidgetItem(text, liste);
        item->setData(Qt::UserRole, art);
    }
}

void MessmittelForm::artikelHinzufuegen(qint64 art) {
    if (art <= 0)
        return;
    db::Cursor& c = *session().cursor(n(kMessmittelAlias));
    if (c.locate([&](const db::Cursor& r) { return r.value(n(R::ara_nartid)).toInt() == art; }))
        return;
    frame::neuer_datensatz(session(), n(kMessmittelAlias), n(R::ara_nid));
    c.setValue(n(R::ara_nartid), db::Value(art));
    c.setValue(n(R::ara_naufid), db::Value(aufgabe_));
    setLchangedreally(true);
    zeigen();
}

void MessmittelForm::auswahlEntfernen() {
    QListWidgetItem* item = liste->currentItem();
    if (!item)
        return;
    const qint64 art = item->data(Qt::UserRole).toLongLong();
    db::Cursor& c = *session().cursor(n(kMessmittelAlias));
    if (c.locate([&](const db::Cursor& r) { return r.value(n(R::ara_nartid)).toInt() == art; }))
        c.markDeleted();
    setLchangedreally(true);
    zeigen();
}

bool MessmittelForm::beforeSave() {
    db::Database& db = session().database();
    db::Cursor& c = *session().cursor(n(kMessmittelAlias));
    try {
        db::Transaction tx(db);
        // An article is linked to one appointment: a link it has elsewhere moves here.
        std::vector<qint64> betroffen;
        for (int row = 0; row < c.rowCount(); ++row) {
            if (!c.isVisible(row) || !c.rowAt(row).appended)
                continue;
            const qint64 art = c.value(row, c.fieldIndex(n(R::ara_nartid))).toInt();
            QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} <> ? AND ", R::ara_naufid, R::kTable,
                                              R::ara_nartid, R::ara_naufid) +
                                      db::liveRows(db),
                                  {art, aufgabe_});
            while (q.next())
                betroffen.push_back(q.value(0).toLongLong());
            session().deleteWhere(n(R::kTable), db::sqlText(u"{} = ? AND {} <> ?", R::ara_nartid, R::ara_naufid), {art, aufgabe_});
        }
        const db::CommitResult r = session().commitAll();
        if (!r) {
            frame::detailmsgbox(QStringLiteral("Die Messmittel konnten nicht gespeichert werden."), r.error, frame::IconStop,
                                QStringLiteral("Messmittel"));
            return false;
        }
        betroffen.push_back(aufgabe_);
        for (qint64 a : betroffen) {
            db::DataSession gespeichert(db);
            messmittel(gespeichert, a);
        }
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Messmittel"));
        return false;
    }
    lsaved = true;
    return true;
}

}  // namespace mivo::office::forms

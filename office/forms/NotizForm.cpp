#include "office/forms/NotizForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboGrid.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QTableView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::office {

namespace {
namespace NO = mivo::fields::notizen;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

NotizForm::NotizForm(const ui::FormSetup& setup, qint64 nid, int nart, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("notiz"));
    setModal(true);
    const NotizZiel ziel = notizZiel(session().database(), nid, nart);
    if (!ziel.ok) {
        // Told to the user, not only to the log: the form does not open and nothing is kept.
        frame::ErrorLogEntry e;
        e.message = ziel.fehler;
        e.programFile = QStringLiteral("notiz");
        frame::appendErrorLog(e);
        frame::basemsgbox(ziel.fehler, frame::IconStop, QStringLiteral("Neue Notiz"));
        return;
    }
    const QString alias = n(NO::kTable);
    if (!openMainRecord(alias, n(NO::not_nid), 0, QString()))
        return;
    const frame::AppContext& app = frame::appContext();
    notizFuellen(*session().cursor(alias), ziel, app.user.cuserkz, app.user.nuserlogin, QDateTime::currentDateTime());
    setWindowTitle(ziel.caption);
    titleLabel()->setText(ziel.caption);

    auto* g = new QGridLayout;
    auto beschriftung = [&](const QString& t, int zeile) { g->addWidget(new ui::BaseLabel(t, this), zeile, 0); };
    beschriftung(QStringLiteral("Datum"), 0);
    datum = new ui::BaseTextBox(this);
    datum->setObjectName(QStringLiteral("datum"));
    binder().bind(*datum, alias, n(NO::not_datum));
    g->addWidget(datum, 0, 1);
    beschriftung(QStringLiteral("Userkürzel"), 1);
    kuerzel = new ui::BaseTextBox(this);
    kuerzel->setObjectName(QStringLiteral("kuerzel"));
    kuerzel->setMaxLength(3);
    binder().bind(*kuerzel, alias, n(NO::not_cuserkz));
    g->addWidget(kuerzel, 1, 1);
    text = new ui::BaseEdit(this);
    text->setObjectName(QStringLiteral("text"));
    binder().bind(*text, alias, n(NO::not_text));
    g->addWidget(text, 2, 0, 1, 2);
    contentLayout()->addLayout(g);
    geoeffnet_ = init();
}

bool NotizForm::beforeSave() {
    text->confirm();
    return datum->confirm() && kuerzel->confirm();
}

NotizDruckForm::NotizDruckForm(const ui::FormSetup& setup, db::Cursor& notizen, const QDate& dAkt, const QDate& dFirst,
                               QWidget* parent)
    : StandardForm(setup, parent), notizen_(notizen) {
    setObjectName(QStringLiteral("d_notizen"));
    setWindowTitle(QStringLiteral("Auswahl Notizen"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto datumBox = [&](const QDate& d, const char* name) {
        auto* e = new QDateEdit(d.isValid() ? d : QDate::currentDate(), this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    von = datumBox(dFirst, "von");
    bis = datumBox(dAkt, "bis");
    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(new ui::BaseLabel(QStringLiteral("von"), this));
    zeitraum->addWidget(von);
    zeitraum->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this));
    zeitraum->addWidget(bis);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    g->addLayout(zeitraum, 0, 1);
    // Two columns, name and id, in a list cursor of the form's own.
    autoren_ = notizAutoren(session().database(), notizen);
    const QString name = QStringLiteral("name"), id = QStringLiteral("id");
    db::Cursor& liste = session().createCursor(QStringLiteral("curuser"), {{name, db::FieldType::Character, 20}, {id, db::FieldType::Integer}});
    for (const NotizAutor& a : autoren_)
        liste.appendAsRead({db::Value(a.name), db::Value(a.id)});
    user = new ui::BaseComboGrid(this);
    user->setObjectName(QStringLiteral("user"));
    user->setRowSource(session(), QStringLiteral("curuser"), QStringList{name, id}, id);
    user->setColumnCaptions({QStringLiteral("Name"), QStringLiteral("Id")});
    user->grid()->setColumnWidth(0, 150);
    user->grid()->setColumnWidth(1, 50);
    user->setMinimumWidth(150);
    user->setCurrentIndex(0);
    g->addWidget(new ui::BaseLabel(QStringLiteral("User"), this), 1, 0);
    g->addWidget(user, 1, 1);
    haupt->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &NotizDruckForm::okClick);
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

void NotizDruckForm::okClick() {
    const int i = std::max(0, user->currentIndex());
    output::PrintContext kontext;
    output::programmDruckkontext(kontext);
    gedruckt_ = notizDruck(kontext, session().database(), notizen_, von->date(), bis->date(), autoren_[std::size_t(i)]);
    finish(QDialog::Accepted);
}

}  // namespace mivo::office

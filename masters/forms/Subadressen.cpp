#include "masters/forms/Subadressen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "masters/AdresseFormStand.h"
#include "masters/forms/Fokusfolge.h"
#include "masters/Anrufen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::masters {

namespace A = mivo::fields::adresse;

namespace {
QString f(const char* name) { return QString::fromUtf8(name); }
constexpr int kIdRole = Qt::UserRole + 1;
}  // namespace

Subadressen::Subadressen(ui::StandardForm2& form, AdresseFormStand& stand, QWidget* parent)
    : QWidget(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("subadressen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    optionen = new QWidget(this);
    auto* opt = new QHBoxLayout(optionen);
    opt->setContentsMargins(0, 0, 0, 0);
    optAnsprech = new QRadioButton(QStringLiteral("Ansprechpartner"), optionen);
    optFilialen = new QRadioButton(QStringLiteral("Filialien"), optionen);
    optFilialen->setChecked(true);
    opt->addWidget(optAnsprech);
    opt->addWidget(optFilialen);
    opt->addStretch();
    connect(optAnsprech, &QRadioButton::clicked, this, [this] { waehlen(false); });
    connect(optFilialen, &QRadioButton::clicked, this, [this] { waehlen(true); });
    layout->addWidget(optionen);

    // The branches list is made once a head office shows it.
    ansprechBereich = bereich(false);
    layout->addWidget(ansprechBereich);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    layout->addWidget(status);
}

QWidget* Subadressen::bereich(bool filiale) {
    auto* box = new QWidget(this);
    box->setObjectName(filiale ? QStringLiteral("filialen") : QStringLiteral("ansprech"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* sortRow = new QHBoxLayout;
    const QStringList spalten = filiale ? QStringList{QStringLiteral("Filiale"), QStringLiteral("Telefon")}
                                        : QStringList{QStringLiteral("Name"), QStringLiteral("Telefon"), QStringLiteral("Position")};
    for (int i = 0; i < spalten.size(); ++i) {
        auto* b = new QPushButton(spalten[i], box);
        b->setObjectName(QStringLiteral("sort%1").arg(i + 1));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { subadressen(i + 1, false); });
        sortRow->addWidget(b, i == 0 ? 3 : 1);
    }
    v->addLayout(sortRow);

    auto* list = new QTreeWidget(box);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setColumnCount(spalten.size());
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < spalten.size(); ++i)
        list->header()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, filiale] { oeffnen(filiale); });
    v->addWidget(list, 1);

    auto* buttons = new QHBoxLayout;
    if (!filiale) {
        waehlenButton = new QToolButton(box);
        waehlenButton->setText(QStringLiteral("Anrufen"));
        waehlenButton->setEnabled(false);
        connect(list, &QTreeWidget::itemSelectionChanged, this,
                [this] { waehlenButton->setEnabled(gewaehlteId(false) > 0); });
        connect(waehlenButton, &QToolButton::clicked, this, [this] {
            if (QTreeWidgetItem* it = ansprech->currentItem(); it && gewaehlteId(false) > 0)
                anrufen(it->text(1), it->text(0).trimmed());
        });
        buttons->addWidget(waehlenButton);
    }
    auto* neuButton = new QPushButton(QStringLiteral("Neu"), box);
    if (!filiale)
        neuButton->setToolTip(QStringLiteral("neuen Ansprechpartner anlegen"));
    connect(neuButton, &QPushButton::clicked, this, [this, filiale] { neu(filiale); });
    auto* hinzu = new QPushButton(QStringLiteral("Hinzufügen"), box);
    if (!filiale)
        hinzu->setToolTip(QStringLiteral("vorhandenen Ansprechpartner hinzufügen (z.B.bei Firmenwechsel)"));
    connect(hinzu, &QPushButton::clicked, this, [this, filiale] { hinzufuegen(filiale); });
    auto* weg = new QPushButton(QStringLiteral("Löschen"), box);
    if (!filiale)
        weg->setToolTip(QStringLiteral("Ansprechpartner löschen"));
    connect(weg, &QPushButton::clicked, this, [this, filiale] { loeschen(filiale); });
    buttons->addWidget(neuButton);
    buttons->addWidget(hinzu);
    buttons->addWidget(weg);
    buttons->addStretch();
    v->addLayout(buttons);

    if (filiale) {
        filialen = list;
        filialHinzu = hinzu;
    } else {
        ansprech = list;
        ansprechHinzu = hinzu;
        // Taking over someone else's contact is kept to the administrator.
        hinzu->setVisible(frame::appContext().user.nuserlogin == 1);
    }
    return box;
}

QWidget* Subadressen::filialBereichMachen() {
    if (filialBereich)
        return filialBereich;
    filialBereich = bereich(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(status), filialBereich);
    fokusVor(*filialBereich, *status);
    // Controls made after the form's init follow its read-only state.
    if (form_.lreadonly())
        ui::reinitReadOnly(filialBereich, true);
    filialenFuellen();
    return filialBereich;
}

void Subadressen::filialenFuellen() {
    if (!filialen)
        return;
    fuellen(filialen,
            istZentrale() ? subadressenLesen(form_.session().database(), stand_.nadrid, true, sortierung_) : std::vector<SubadressZeile>{},
            true);
}

bool Subadressen::istZentrale() const {
    const db::Cursor* adr = form_.session().cursor(f(A::kTable));
    return adr && adr->position() >= 0 && adr->value(f(A::adr_lzentrale)).toInt() != 0;
}

void Subadressen::bereichAktualisieren(bool personenLayout) {
    const db::Cursor* adr = form_.session().cursor(f(A::kTable));
    const QString anrede = adr && adr->position() >= 0 ? adr->value(f(A::adr_canrede)).toString().trimmed() : QString();
    const bool zentrale = istZentrale();
    optionen->setVisible(zentrale);
    if (zentrale) {
        ansprechBereich->setVisible(!filialenGewaehlt_);
        filialBereichMachen()->setVisible(filialenGewaehlt_);
    } else {
        ansprechBereich->setVisible((!personenLayout || anrede.isEmpty()) && !stand_.lpersonal);
        if (filialBereich)
            filialBereich->setVisible(false);
    }
    setEnabled(!form_.lreadonly());
}

void Subadressen::waehlen(bool filialenListe) {
    filialenGewaehlt_ = filialenListe;
    optFilialen->setChecked(filialenListe);
    optAnsprech->setChecked(!filialenListe);
    subadressen(0, true);
    ansprechBereich->setVisible(!filialenListe);
    if (filialenListe || filialBereich)
        filialBereichMachen()->setVisible(filialenListe);
}

void Subadressen::subadressen(int norder, bool lNoChanges) {
    sortierung_.anwenden(norder, lNoChanges);
    if (db::Cursor* adr = form_.session().cursor(f(A::kTable)); adr && adr->position() < 0)
        adr->first();
    fuellen(ansprech, subadressenLesen(form_.session().database(), stand_.nadrid, false, sortierung_), false);
    filialenFuellen();
}

void Subadressen::fuellen(QTreeWidget* list, const std::vector<SubadressZeile>& rows, bool filiale) {
    list->clear();
    if (rows.empty()) {
        auto* item = new QTreeWidgetItem(list, {keineSubadressen(filiale)});
        item->setData(0, kIdRole, qint64(0));
        return;
    }
    for (const SubadressZeile& z : rows) {
        QStringList cols{z.text.trimmed(), z.telefon.trimmed()};
        if (!filiale)
            cols << z.position.trimmed();
        auto* item = new QTreeWidgetItem(list, cols);
        item->setData(0, kIdRole, z.id);
    }
}

std::vector<qint64> Subadressen::ids(bool filialenListe) const {
    std::vector<qint64> out;
    const QTreeWidget* list = filialenListe ? filialen : ansprech;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (const qint64 id = list->topLevelItem(i)->data(0, kIdRole).toLongLong(); id > 0)
            out.push_back(id);
    return out;
}

qint64 Subadressen::gewaehlteId(bool filiale) const {
    const QTreeWidget* list = filiale ? filialen : ansprech;
    const QTreeWidgetItem* it = list ? list->currentItem() : nullptr;
    return it ? it->data(0, kIdRole).toLongLong() : 0;
}

void Subadressen::oeffnen(bool filiale) {
    const qint64 id = gewaehlteId(filiale);
    if (id <= 0)
        return;
    nav::openEntryForm({QStringLiteral("adresse"), {id}, !filiale, false});
}

void Subadressen::neu(bool filiale) {
    // The new contact or branch points at this address, so it is stored first.
    if (!form_.saveall())
        return;
    if (filiale) {
        frame::appContext().nav.akt_ckey = QStringLiteral("Filialen");
        nav::openEntryForm({QStringLiteral("adresse"), {0, stand_.nkat, 0, false, stand_.nadrid}, false, false});
    } else {
        nav::openEntryForm({QStringLiteral("adresse"), {0, stand_.nkat, stand_.nadrid}, form_.isModal(), false});
    }
}

bool Subadressen::eigeneZeileSpeichern() {
    db::Cursor* adr = form_.session().cursor(f(A::kTable));
    if (!adr)
        return false;
    const db::CommitResult r = form_.session().commit(*adr, db::CommitScope::AllRows);
    if (!r.ok) {
        frame::basemsgbox(r.error, frame::IconStop);
        return false;
    }
    return true;
}

void Subadressen::hinzufuegen(bool filiale) {
    if (!eigeneZeileSpeichern())
        return;
    const db::Cursor* adr = form_.session().cursor(f(A::kTable));
    const QString firma = (adr->value(f(A::adr_cvname)).toString().trimmed() + QLatin1Char(' ') +
                           adr->value(f(A::adr_cname)).toString())
                              .trimmed();
    const ui::LookupPicker& picker = ui::lookupPicker();
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Die Adressauswahl ist nicht verfügbar."), frame::IconExclamation);
        return;
    }
    ui::LookupPickRequest request;
    request.ntype = 1;
    request.parent = window();
    const auto pick = picker(request);
    subadresseZuordnen(form_.session(), stand_.nadrid, pick ? pick->id : -1, filiale, firma);
    subadressen(0, true);
}

void Subadressen::loeschen(bool filiale) {
    const qint64 id = gewaehlteId(filiale);
    if (id <= 0)
        return;
    int geloescht = 0;
    const Entfernung e = subadresseEntfernen(form_.session(), id, filiale, &geloescht);
    eigeneZeileSpeichern();
    if (e == Entfernung::Geloescht && !filiale)
        status->setText(QString::number(geloescht) + QStringLiteral(" Datensätze gelöscht"));
    subadressen(0, true);
}

}  // namespace mivo::masters

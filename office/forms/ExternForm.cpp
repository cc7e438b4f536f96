#include "office/forms/ExternForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace od = office::documents;

namespace {

const QString kTitel = QStringLiteral("externer Datenzugriff");

QDialogButtonBox* okAbbrechen(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

}  // namespace

DatenverbindungDialog::DatenverbindungDialog(db::Database& db, qint64 aktuell, QWidget* parent)
    : QDialog(parent), db_(db), liste_(od::verbindungen(db)) {
    setWindowTitle(QStringLiteral("Datenverbindung"));
    auswahl_ = new QComboBox(this);
    auswahl_->addItem(QStringLiteral("<neue Verbindung>"));
    int platz = 0;
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        auswahl_->addItem(liste_[i].name);
        if (liste_[i].id == aktuell)
            platz = int(i) + 1;
    }
    name_ = new QLineEdit(this);
    name_->setMaxLength(80);
    quelle_ = new QLineEdit(this);
    quelle_->setPlaceholderText(QStringLiteral("DSN-Name oder Verbindungstext (Driver=...;)"));
    benutzer_ = new QLineEdit(this);
    passwort_ = new QLineEdit(this);
    passwort_->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Verbindung"), auswahl_);
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("Datenquelle"), quelle_);
    form->addRow(QStringLiteral("Benutzer"), benutzer_);
    form->addRow(QStringLiteral("Passwort"), passwort_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okAbbrechen(this));
    connect(auswahl_, &QComboBox::currentIndexChanged, this, &DatenverbindungDialog::zeigen);
    auswahl_->setCurrentIndex(platz);
    zeigen(platz);
    resize(460, 220);
}

void DatenverbindungDialog::zeigen(int platz) {
    const od::ExterneVerbindung v = platz > 0 ? liste_[std::size_t(platz - 1)] : od::ExterneVerbindung{};
    name_->setText(v.name);
    quelle_->setText(v.datenquelle);
    benutzer_->setText(v.benutzer);
    // The stored password is never shown; left empty it stays as it is.
    passwort_->clear();
    passwort_->setPlaceholderText(platz > 0 ? QStringLiteral("(unverändert)") : QString());
}

qint64 DatenverbindungDialog::speichern() {
    if (name_->text().trimmed().isEmpty() || quelle_->text().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte Name und Datenquelle der Verbindung angeben."), frame::IconExclamation, kTitel);
        return 0;
    }
    const int platz = auswahl_->currentIndex();
    od::ExterneVerbindung v;
    v.id = platz > 0 ? liste_[std::size_t(platz - 1)].id : 0;
    v.name = name_->text().trimmed();
    v.datenquelle = quelle_->text().trimmed();
    v.benutzer = benutzer_->text().trimmed();
    v.passwort = passwort_->text();
    gespeichert_ = od::verbindungSpeichern(db_, v, v.id != 0);
    return gespeichert_;
}

void DatenverbindungDialog::accept() {
    if (speichern() != 0)
        QDialog::accept();
}

SqlAbfrageDialog::SqlAbfrageDialog(db::Database& db, const od::ExterneAnsicht& ansicht, QWidget* parent)
    : QDialog(parent), db_(db), ansicht_(ansicht) {
    setWindowTitle(QStringLiteral("SQL-Abfrage: %1").arg(ansicht.name));
    verbindung_ = new QComboBox(this);
    for (const od::ExterneVerbindung& v : od::verbindungen(db)) {
        verbindung_->addItem(v.name, v.id);
        if (v.id == ansicht.verbindung)
            verbindung_->setCurrentIndex(verbindung_->count() - 1);
    }
    sql_ = new QPlainTextEdit(ansicht.sql, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datenverbindung"), verbindung_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Abfrage (nur SELECT)"), this));
    layout->addWidget(sql_, 1);
    layout->addWidget(okAbbrechen(this));
    resize(620, 420);
}

bool SqlAbfrageDialog::speichern() {
    const QString text = sql_->toPlainText().trimmed();
    if (!text.isEmpty() && !od::nurLesend(text)) {
        frame::basemsgbox(QStringLiteral("Die Abfrage ist keine reine Leseabfrage (nur SELECT) und wird nicht gespeichert."),
                          frame::IconStop, kTitel);
        return false;
    }
    ansicht_.sql = text;
    ansicht_.verbindung = verbindung_->currentIndex() >= 0 ? verbindung_->currentData().toLongLong() : 0;
    od::ansichtSpeichern(db_, ansicht_);
    return true;
}

void SqlAbfrageDialog::accept() {
    if (speichern())
        QDialog::accept();
}

ExternForm::ExternForm(db::Database& db, const QString& cview, int nstatus, QWidget* parent) : QDialog(parent), db_(db) {
    setWindowTitle(kTitel);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    verbindungZeigen = [](DatenverbindungDialog& d) { d.exec(); };
    abfrageZeigen = [](SqlAbfrageDialog& d) { d.exec(); };

    auto* kopf = new QLabel(kTitel, this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    ansicht_ = new QLineEdit(cview.trimmed().isEmpty() ? QStringLiteral("ANSICHT_") : cview.trimmed(), this);
    ansicht_->setMaxLength(60);
    status_ = new QSpinBox(this);
    status_->setRange(-99999, 99999);
    status_->setValue(nstatus != 0 ? nstatus : 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ansicht"), ansicht_);
    form->addRow(QStringLiteral("Eintragstyp"), status_);

    auto* verbindung = new QPushButton(QStringLiteral("Datenverbindung"), this);
    auto* abfrage = new QPushButton(QStringLiteral("SQL-Abfrage"), this);
    auto* zuordnung = new QPushButton(QStringLiteral("Feldzuordnung"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(verbindung, &QPushButton::clicked, this, &ExternForm::datenverbindung);
    connect(abfrage, &QPushButton::clicked, this, &ExternForm::sqlAbfrage);
    connect(zuordnung, &QPushButton::clicked, this, &ExternForm::feldzuordnung);
    connect(ok, &QPushButton::clicked, this, &ExternForm::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kopf);
    layout->addLayout(form);
    for (QPushButton* b : {verbindung, abfrage, zuordnung})
        layout->addWidget(b);
    layout->addStretch(1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(360, 280);
}

QString ExternForm::cview() const {
    QString name = ansicht_->text().trimmed();
    if (!name.startsWith(QStringLiteral("ANSICHT_"), Qt::CaseInsensitive))
        name.prepend(QStringLiteral("ANSICHT_"));
    return name;
}

void ExternForm::datenverbindung() {
    const std::optional<od::ExterneAnsicht> a = od::ansicht(db_, cview());
    DatenverbindungDialog d(db_, a ? a->verbindung : 0, this);
    verbindungZeigen(d);
    // A view without a connection reads through the one just chosen.
    if (d.gespeichert() != 0) {
        od::ExterneAnsicht v = od::ansichtOeffnen(db_, cview());
        if (v.verbindung == 0) {
            v.verbindung = d.gespeichert();
            od::ansichtSpeichern(db_, v);
        }
    }
}

void ExternForm::sqlAbfrage() {
    if (cview().compare(QStringLiteral("ANSICHT_"), Qt::CaseInsensitive) == 0) {
        frame::basemsgbox(QStringLiteral("Bitte den Namen der Ansicht angeben."), frame::IconExclamation, kTitel);
        return;
    }
    SqlAbfrageDialog d(db_, od::ansichtOeffnen(db_, cview()), this);
    abfrageZeigen(d);
}

void ExternForm::feldzuordnung() { nav::openEntryForm({QStringLiteral("feldzuordnung"), {cview(), status_->value()}, true}); }

void ExternForm::accept() {
    // The dialogs may have changed the working folder; the program folder is it again.
    const QString programm = frame::appContext().paths.cdefpath;
    if (!programm.isEmpty())
        QDir::setCurrent(programm);
    QDialog::accept();
}

void ExternForm::reject() {}

}  // namespace mivo::office::forms

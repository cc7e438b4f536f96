#include "office/forms/Email3Form.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "office/mail/HtmlBilder.h"
#include "office/mail/Serienfelder.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/ExecCommands.h"
#include "ui/base/FontTimer.h"
#include "ui/base/HtmlZoom.h"
#include "ui/base/TextFormatting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace E = mivo::fields::emails;
namespace AD = mivo::fields::adresse;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kEmail = QStringLiteral("email");
const QString kSuch = QStringLiteral("such");

// The file's text: the encoding its meta tag or byte order mark names, else UTF-8, else Latin-1.
QString htmlText(const QByteArray& daten) {
    if (auto e = QStringConverter::encodingForHtml(daten)) {
        QStringDecoder d(*e);
        return d(daten);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(daten);
    return utf8.hasError() ? QString::fromLatin1(daten) : text;
}

// A small find window over the view: "Weitersuchen" goes on from the cursor and starts again
// at the top once.
void suchfenster(QTextEdit& view) {
    auto* d = new QDialog(view.window());
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(s("Suchen"));
    auto* l = new QHBoxLayout(d);
    auto* text = new QLineEdit(d);
    auto* gross = new QCheckBox(s("Groß-/Kleinschreibung"), d);
    auto* weiter = new QPushButton(s("Weitersuchen"), d);
    weiter->setDefault(true);
    l->addWidget(new QLabel(s("Suchen nach:"), d));
    l->addWidget(text);
    l->addWidget(gross);
    l->addWidget(weiter);
    QPointer<QTextEdit> v(&view);
    QObject::connect(weiter, &QPushButton::clicked, d, [v, text, gross] {
        if (!v || text->text().isEmpty())
            return;
        const QTextDocument::FindFlags f = gross->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
        if (v->find(text->text(), f))
            return;
        v->moveCursor(QTextCursor::Start);
        if (!v->find(text->text(), f))
            frame::basemsgbox(s("„%1“ wurde nicht gefunden.").arg(text->text()), frame::IconInformation, s("Suchen"));
    });
    d->show();
}

}  // namespace

Email3Form::Email3Form(const ui::FormSetup& setup, QList<QVariantMap> empfaenger, QWidget* parent)
    : StandardForm(setup, parent), empfaenger_(std::move(empfaenger)) {
    setObjectName(s("email3"));
    setWindowTitle(s("E-Mail - Erstellen"));
    mail::adressfelderErgaenzen(session(), empfaenger_);
    felder_ = mail::serienfelder(session(), empfaenger_);
    vorlagen_ = std::make_unique<Mailvorlagen>(session());

    htmlDateiWaehlen = [this] { return frame::dateiOeffnen(this, s("HTML-Datei einlesen"), {}, s("HTML-Dateien (*.html *.htm)")); };
    drucken = [this](QTextDocument& dokument) {
        QPrinter drucker;
        QPrintDialog d(&drucker, this);
        if (d.exec() == QDialog::Accepted)
            dokument.print(&drucker);
    };
    suchdialog = &suchfenster;

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    cmdNeu = knopf("cmdNeu", QStyle::SP_FileIcon, s("Datensatz hinzufügen"), &Email3Form::neuOderSpeichern);
    cmdBearbeiten = knopf("cmdBearbeiten", QStyle::SP_FileDialogDetailedView, s("Datensatz bearbeiten"), &Email3Form::bearbeitenOderWiederherstellen);
    cmdLoeschen = knopf("cmdLoeschen", QStyle::SP_TrashIcon, s("Datensatz löschen"), &Email3Form::loeschen);
    cmdErster = knopf("cmdErster", QStyle::SP_MediaSkipBackward, s("Erster Datensatz"), nullptr);
    cmdVorheriger = knopf("cmdVorheriger", QStyle::SP_MediaSeekBackward, s("Vorheriger Datensatz"), nullptr);
    cmdNaechster = knopf("cmdNaechster", QStyle::SP_MediaSeekForward, s("Nächster Datensatz"), nullptr);
    cmdLetzter = knopf("cmdLetzter", QStyle::SP_MediaSkipForward, s("Letzter Datensatz"), nullptr);
    cmdSenden = knopf("cmdSenden", QStyle::SP_ArrowForward, s("E-Mail senden"), &Email3Form::senden);
    cmdDrucken = knopf("cmdDrucken", QStyle::SP_FileDialogInfoView, s("E-Mail ausdrucken"), &Email3Form::ausdrucken);
    cmdDrucken->setIcon(QIcon::fromTheme(s("document-print"), cmdDrucken->icon()));
    cmdSuchen = knopf("cmdSuchen", QStyle::SP_FileDialogContentsView, s("E-Mail durchsuchen"), &Email3Form::durchsuchen);
    cmdHtml = knopf("cmdHtml", QStyle::SP_DialogOpenButton, s("HTML-Datei einlesen"), &Email3Form::htmlEinlesen);
    cmdSchliessen = knopf("cmdSchliessen", QStyle::SP_DialogCloseButton, s("Formular schließen"), nullptr);
    connect(cmdErster, &QToolButton::clicked, this, [this] { gehe(Mailvorlagen::Erster); });
    connect(cmdVorheriger, &QToolButton::clicked, this, [this] { gehe(Mailvorlagen::Vorheriger); });
    connect(cmdNaechster, &QToolButton::clicked, this, [this] { gehe(Mailvorlagen::Naechster); });
    connect(cmdLetzter, &QToolButton::clicked, this, [this] { gehe(Mailvorlagen::Letzter); });
    connect(cmdSchliessen, &QToolButton::clicked, this, [this] { close(); });
    for (QToolButton* b : {cmdNeu, cmdBearbeiten, cmdLoeschen, cmdErster, cmdVorheriger, cmdNaechster, cmdLetzter, cmdSenden, cmdDrucken,
                           cmdSuchen, cmdHtml, cmdSchliessen})
        leiste->addWidget(b);
    leiste->addStretch();
    haupt->addLayout(leiste);

    auto* teiler = new QSplitter(this);
    auto* links = new QWidget(teiler);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    empfaengerListe = new QTableWidget(links);
    empfaengerListe->setObjectName(s("empfaenger"));
    empfaengerListe->setColumnCount(2);
    empfaengerListe->setHorizontalHeaderLabels({s("Name"), s("E-Mail")});
    empfaengerListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    empfaengerListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    empfaengerListe->verticalHeader()->hide();
    empfaengerListe->horizontalHeader()->setStretchLastSection(true);
    connect(empfaengerListe, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < empfaenger_.size())
            nav::openEntryForm({s("adresse"), {empfaenger_[row].value(QString::fromLatin1(AD::adr_nid), empfaenger_[row].value(s("interne_id")))}, false, false});
    });
    anzahl = new ui::BaseLabel(QString(), links);
    anzahl->setObjectName(s("lblAnzahl"));
    ll->addWidget(empfaengerListe);
    ll->addWidget(anzahl);

    auto* rechts = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QGridLayout;
    betreff = new QLineEdit(rechts);
    betreff->setObjectName(s("betreff"));
    betreff->setToolTip(s("Geben Sie einen Betreff für die E-Mail ein"));
    betreff->setMaxLength(200);
    absender = new QLineEdit(rechts);
    absender->setObjectName(s("absender"));
    absender->setToolTip(s("E-Mail Adresse, die als Absender verwendet werden soll (Ist dieses Feld leer wird die Mail Adresse verwendet, die "
                           "in Outlook hinterlegt ist!)"));
    absender->setMaxLength(50);
    comboFelder = new QComboBox(rechts);
    comboFelder->setObjectName(s("comboFelder"));
    comboFelder->setToolTip(s("Feld einfügen"));
    for (const mail::Serienfeld& f : felder_)
        comboFelder->addItem(f.anzeige, f.feld);
    comboFelder->setCurrentIndex(-1);
    connect(comboFelder, &QComboBox::activated, this, &Email3Form::feldEinfuegen);
    kopf->addWidget(new ui::BaseLabel(s("Betreff:"), rechts), 0, 0);
    kopf->addWidget(betreff, 0, 1);
    kopf->addWidget(new ui::BaseLabel(s("Absender:"), rechts), 1, 0);
    kopf->addWidget(absender, 1, 1);
    kopf->addWidget(new ui::BaseLabel(s("Felder:"), rechts), 2, 0);
    kopf->addWidget(comboFelder, 2, 1);
    rl->addLayout(kopf);

    browser = new QTextEdit(rechts);
    browser->setObjectName(s("obrowser"));
    browser->setAcceptRichText(true);
    formatierung = new ui::ExecCommands(rechts);
    formatierung->setObjectName(s("execcommands"));
    formatierung->setBrowser(browser);
    zoom = new ui::HtmlZoom(rechts);
    zoom->setObjectName(s("htmlzoom"));
    zoom->setBrowser(browser);
    fonttimer = new ui::FontTimer(formatierung, this);
    auto* formatzeile = new QHBoxLayout;
    formatzeile->addWidget(formatierung, 1);
    formatzeile->addWidget(zoom);
    rl->addLayout(formatzeile);

    seiten = new QTabWidget(rechts);
    seiten->setObjectName(s("pageframe"));
    seiten->addTab(browser, s("Emailtext"));
    anhaenge = new ui::BaseAnhang(*this, seiten);
    anhaenge->setObjectName(s("baseanhang"));
    seiten->addTab(anhaenge, s("Anhänge"));
    rl->addWidget(seiten, 1);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(1, 3);
    teiler->setSizes({380, 900});
    haupt->addWidget(teiler, 1);
    resize(1280, 700);  // within a 1366×768 screen with its title bar

    // The attachment list is the template row's own: a change outside a new template is stored at once.
    connect(anhaenge->files()->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!laedt_)
            QTimer::singleShot(0, this, [this] {
                if (const QString f = vorlagen_->anhangSpeichern(); !f.isEmpty())
                    frame::basemsgbox(f, frame::IconExclamation, s("Anhänge"));
            });
    });
    connect(anhaenge->files()->model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!laedt_)
            QTimer::singleShot(0, this, [this] { vorlagen_->anhangSpeichern(); });
    });

    empfaengerFuellen();
    fehlerSammeln();
    anhaenge->setControlSource(QString::fromLatin1(Mailvorlagen::kAlias) + QLatin1Char('.') + QString::fromLatin1(E::ema_anhang));
    setEditmode(false);
    anzeigen();
}

Email3Form::~Email3Form() = default;

QToolButton* Email3Form::knopf(const char* name, int bild, const QString& tip, void (Email3Form::*aktion)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(bild)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    if (aktion)
        connect(b, &QToolButton::clicked, this, aktion);
    return b;
}

void Email3Form::empfaengerFuellen() {
    empfaengerListe->setRowCount(int(empfaenger_.size()));
    for (int i = 0; i < empfaenger_.size(); ++i) {
        const QVariantMap& z = empfaenger_[i];
        const QString name = (z.contains(kSuch) ? z.value(kSuch) : z.value(QString::fromLatin1(AD::adr_cmatch))).toString().trimmed();
        const QString mail = z.value(kEmail).toString().trimmed();
        const QColor farbe = mail.isEmpty() ? QColor(255, 200, 200) : QColor(200, 240, 200);
        for (int spalte = 0; spalte < 2; ++spalte) {
            auto* item = new QTableWidgetItem(spalte == 0 ? name : mail);
            item->setBackground(farbe);
            empfaengerListe->setItem(i, spalte, item);
        }
    }
    empfaengerListe->resizeColumnsToContents();
    anzahl->setText(QString::number(empfaenger_.size()) + s(" Empfänger"));
}

void Email3Form::fehlerSammeln() {
    struct Zeile {
        QString name, mail;
        qint64 id;
    };
    QList<Zeile> falsch;
    for (const QVariantMap& z : empfaenger_)
        if (const QString mail = z.value(kEmail).toString().trimmed(); mail::mailadresseUngueltig(mail))
            falsch.append({(z.contains(kSuch) ? z.value(kSuch) : z.value(QString::fromLatin1(AD::adr_cmatch))).toString().trimmed(), mail,
                           z.value(s("interne_id")).toLongLong()});
    if (falsch.isEmpty())
        return;
    std::stable_sort(falsch.begin(), falsch.end(), [](const Zeile& a, const Zeile& b) { return a.name.localeAwareCompare(b.name) < 0; });
    db::Cursor& f = session().createCursor(s("fehler"), {{s("name"), db::FieldType::Character, 50},
                                                         {s("email"), db::FieldType::Character, 100},
                                                         {s("meldung"), db::FieldType::Character, 60},
                                                         {s("interne_id"), db::FieldType::Integer}});
    for (const Zeile& z : falsch) {
        f.append();
        f.setValue(s("name"), db::Value(z.name));
        f.setValue(s("email"), db::Value(z.mail));
        f.setValue(s("meldung"), db::Value(s("keine bzw. ungültige Mail-Adresse")));
        f.setValue(s("interne_id"), db::Value(z.id));
    }
    f.first();
}

void Email3Form::zustand() {
    const Mailvorlagen::Bewegung b = vorlagen_->bewegung(editmode_);
    cmdErster->setEnabled(b.erster);
    cmdVorheriger->setEnabled(b.vorheriger);
    cmdNaechster->setEnabled(b.naechster);
    cmdLetzter->setEnabled(b.letzter);
    const bool vorhanden = vorlagen_->anzahl() > 0;
    cmdSenden->setEnabled(vorhanden && !editmode_);
    cmdBearbeiten->setEnabled(editmode_ || vorhanden);
    cmdSuchen->setEnabled(vorhanden);
    cmdDrucken->setEnabled(vorhanden);
    cmdLoeschen->setEnabled(vorhanden && !editmode_);
    cmdSchliessen->setEnabled(!editmode_);
    cmdNeu->setToolTip(editmode_ ? s("Datensatz speichern") : s("Datensatz hinzufügen"));
    cmdNeu->setIcon(style()->standardIcon(editmode_ ? QStyle::SP_DialogSaveButton : QStyle::SP_FileIcon));
    cmdBearbeiten->setToolTip(editmode_ ? s("Datensatz wiederherstellen") : s("Datensatz bearbeiten"));
    cmdBearbeiten->setIcon(style()->standardIcon(editmode_ ? QStyle::SP_DialogResetButton : QStyle::SP_FileDialogDetailedView));
    comboFelder->setEnabled(editmode_);
    formatierung->setEnabled(editmode_);
    cmdHtml->setEnabled(editmode_);
    betreff->setReadOnly(!editmode_);
    absender->setReadOnly(!editmode_);
}

void Email3Form::setEditmode(bool on) {
    editmode_ = on;
    fonttimer->setEnabled(on);
    if (!on)
        comboFelder->setCurrentIndex(-1);
    browser->setReadOnly(!on);
    zustand();
}

void Email3Form::anzeigen() {
    laedt_ = true;
    if (!vorlagen_->aktuell()) {
        betreff->clear();
        absender->clear();
        browser->clear();
    } else {
        betreff->setText(vorlagen_->betreff());
        absender->setText(vorlagen_->absender());
        const QString html = vorlagen_->html();
        if (html.trimmed().isEmpty())
            browser->clear();
        else
            browser->setHtml(html);
    }
    browser->document()->setModified(false);
    // Added files are copied next to the template's other attachments.
    anhaenge->setFolder(vorlagen_->aktuell() ? QDir(frame::appContext().paths.cdefpath).filePath(s("Anhänge/EMAIL%1").arg(vorlagen_->id()))
                                             : QString());
    anhaenge->reload();
    laedt_ = false;
}

void Email3Form::neuOderSpeichern() {
    if (editmode_) {
        speichern();
        return;
    }
    cstatus_ = s("Neu");
    vorlagen_->neu();
    setEditmode(true);
    anzeigen();
    betreff->clear();
    browser->setFocus();
}

bool Email3Form::speichern() {
    if (betreff->text().trimmed().isEmpty()) {
        frame::basemsgbox(s("Geben Sie erst einen Betreff für die E-Mail ein!"), frame::IconInformation, s("Speichern"));
        return false;
    }
    // The stored page is written at 100 %: the zoom is the view's, not the mail's.
    const int gezoomt = zoom->zoom();
    if (gezoomt != 0 && gezoomt != 100)
        zoom->documentzoom(s("100%"));
    const QString html = browser->toHtml();
    if (gezoomt != 0 && gezoomt != 100)
        zoom->documentzoom(QString::number(gezoomt) + QLatin1Char('%'));
    if (const QString f = vorlagen_->speichern(betreff->text(), absender->text(), html); !f.isEmpty()) {
        frame::basemsgbox(f, frame::IconStop, s("Speichern"));
        return false;
    }
    setEditmode(false);
    anzeigen();
    return true;
}

void Email3Form::bearbeitenOderWiederherstellen() {
    if (editmode_) {
        vorlagen_->verwerfen();
        setEditmode(false);
        anzeigen();
        return;
    }
    if (!vorlagen_->aktuell())
        return;
    cstatus_ = s("Bearbeiten");
    setEditmode(true);
    anzeigen();
    browser->setFocus();
}

void Email3Form::loeschen() {
    if (!vorlagen_->aktuell()) {
        frame::basemsgbox(s("Kein Datensatz zum Löschen vorhanden"), frame::IconStop);
        return;
    }
    if (frame::basemsgbox(s("Soll dieser Datensatz gelöscht werden?"), frame::ButtonsYesNo | frame::IconQuestion, s("Löschen")) != frame::ResultYes)
        return;
    if (const QString f = vorlagen_->loeschen(); !f.isEmpty())
        frame::basemsgbox(f, frame::IconStop, s("Löschen"));
    zustand();
    anzeigen();
}

void Email3Form::gehe(Mailvorlagen::Richtung r) {
    if (editmode_)
        return;
    vorlagen_->gehe(r);
    zustand();
    anzeigen();
}

void Email3Form::feldEinfuegen(int index) {
    if (!editmode_ || index < 0 || index >= felder_.size())
        return;
    browser->textCursor().insertText(QLatin1Char('{') + felder_[index].anzeige + QLatin1Char('}'));
    browser->setFocus();
}

bool Email3Form::checkfields() {
    const mail::Feldpruefung r = mail::felderPruefen(browser->toHtml(), felder_);
    if (r.ok)
        return true;
    const QString titel = s("mivo - Error");
    if (!r.meldung.isEmpty()) {
        frame::basemsgbox(r.meldung, frame::IconStop, titel);
        return false;
    }
    // The k-th "{name}" of the text is the placeholder the check stopped at.
    const QString platzhalter = QLatin1Char('{') + r.formatiert + QLatin1Char('}');
    QTextCursor c(browser->document());
    for (int i = 0; i < r.vorkommen && !c.isNull(); ++i)
        c = browser->document()->find(platzhalter, c, QTextDocument::FindCaseSensitively);
    if (!c.isNull()) {
        browser->setTextCursor(c);
        ui::clearFormatting(browser);
    }
    frame::basemsgbox(mail::formatierungEntferntMeldung(r.formatiert), frame::IconStop, titel);
    return false;
}

void Email3Form::senden() {
    if (editmode_ || !vorlagen_->aktuell() || !checkfields())
        return;
    const auto& versand = mail::vorlagenversand().senden;
    if (!versand) {
        frame::nichtVerfuegbar("senden", s("Der Versand von Vorlagen ist nicht verfügbar."), frame::IconExclamation);
        return;
    }
    mail::Vorlagenmail m;
    m.betreff = betreff->text().trimmed();
    m.absender = absender->text().trimmed();
    m.html = browser->toHtml();
    m.text = browser->toPlainText();
    for (const QString& zeile : vorlagen_->anhang().split(QLatin1Char('\n')))
        if (!zeile.trimmed().isEmpty())
            m.anhaenge << zeile.trimmed();
    m.felder = felder_;
    m.empfaenger = empfaenger_;
    versand(m);
}

void Email3Form::ausdrucken() {
    if (vorlagen_->anzahl() > 0 && drucken)
        drucken(*browser->document());
}

void Email3Form::durchsuchen() {
    seiten->setCurrentWidget(browser);
    browser->setFocus();
    if (suchdialog)
        suchdialog(*browser);
}

void Email3Form::htmlEinlesen() {
    if (!editmode_ || !vorlagen_->aktuell())
        return;
    const QString datei = htmlDateiWaehlen ? htmlDateiWaehlen() : QString();
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        frame::basemsgbox(s("Die Datei \"%1\" kann nicht gelesen werden.").arg(datei), frame::IconExclamation, s("HTML-Datei einlesen"));
        return;
    }
    const QString ordner = mail::bildordner(frame::appContext().paths.cdefpath, vorlagen_->id());
    const mail::HtmlImport r = mail::htmlBilderEinlesen(htmlText(f.readAll()), QFileInfo(datei).absolutePath(), ordner);
    vorlagen_->cursor().setValue(QString::fromLatin1(E::ema_text), db::Value::memo(r.text));
    laedt_ = true;
    browser->setHtml(r.text);
    laedt_ = false;
    if (!r.fehlend.isEmpty()) {
        frame::setStatusText(mail::fehlendeBilderHinweis(r.fehlend));
        frame::basemsgbox(mail::fehlendeBilderHinweis(r.fehlend), frame::IconExclamation, s("HTML-Datei einlesen"));
    }
}

void Email3Form::closeEvent(QCloseEvent* event) {
    if (editmode_) {
        // Editing holds the form: its close box does nothing; leaving the program asks.
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        const int antwort = frame::basemsgbox(s("Wollen Sie die Änderungen speichern?"), frame::ButtonsYesNo | frame::IconQuestion, s("Speichern"));
        if (antwort == frame::ResultYes && !speichern()) {
            event->ignore();
            return;
        }
        if (editmode_) {
            vorlagen_->verwerfen();
            setEditmode(false);
        }
    }
    StandardForm::closeEvent(event);
}

}  // namespace mivo::office::forms

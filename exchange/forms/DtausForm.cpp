#include "exchange/forms/DtausForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo::exchange::forms {

namespace ac = mivo::exchange::accounting;

namespace {

QString betragText(const db::Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2); }

std::optional<db::Decimal> zahl(const QString& text) {
    QString t = text.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return db::Decimal::parse(t.isEmpty() ? QStringLiteral("0") : t);
}

bool nullwert(const QString& t) { return t.trimmed().toLongLong() == 0; }

void berichtAusgeben(const report::Rows& rows, const QString& bericht) {
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    output::ReportData daten;
    daten.rows = &rows;
    output::ReportArgs args;
    args.creport = bericht;
    output::prg_report(druck, daten, args);
}

}  // namespace

DtausForm::DtausForm(const ui::FormSetup& setup, const QVector<qint64>& rechnungen, const QDate& heute, QWidget* parent)
    : StandardForm(setup, parent), heute_(heute) {
    setObjectName(QStringLiteral("dtaus"));
    setWindowTitle(QStringLiteral("DTAUS-Datei erstellen"));
    setSizeGripEnabled(true);
    dateiWaehlen = [this] {
        return frame::dateiSpeichern(this, QStringLiteral("DTAUS-Name"), QStringLiteral("dtaus1.txt"),
                                     QStringLiteral("TXT (*.txt)"));
    };
    drucken = berichtAusgeben;

    ac::Ueberweisungslauf lauf = ac::ueberweisungenLesen(session().database(), rechnungen);
    if (!lauf.fehler.isEmpty()) {
        const bool stop = lauf.fehler != QStringLiteral("Es wurden keine unbezahlten Rechnungen ausgewählt");
        frame::basemsgbox(lauf.fehler, stop ? frame::IconStop : frame::IconExclamation);
        return;
    }
    zeilen_ = std::move(lauf.zeilen);
    absender_ = ac::absenderkonten(session().database());

    auto* oben = new QGridLayout;
    konten = new QComboBox(this);
    for (const ac::Absenderkonto& k : absender_)
        konten->addItem(k.kontoart + QStringLiteral("  ") + k.absender.trimmed());
    konto = new QLineEdit(this);
    konto->setMaxLength(10);
    inhaber = new QLineEdit(this);
    inhaber->setMaxLength(27);
    blz = new QLineEdit(this);
    blz->setMaxLength(8);
    bank = new QLineEdit(this);
    bank->setMaxLength(27);
    ausfuehrung = new QDateEdit(heute, this);
    ausfuehrung->setCalendarPopup(true);
    ausfuehrung->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    summe = new QLineEdit(betragText(lauf.summe), this);
    summe->setReadOnly(true);
    summe->setAlignment(Qt::AlignRight);
    oben->addWidget(new QLabel(QStringLiteral("Überweisen von "), this), 0, 0);
    oben->addWidget(konten, 0, 1, 1, 3);
    oben->addWidget(new QLabel(QStringLiteral("Nr."), this), 1, 0);
    oben->addWidget(konto, 1, 1);
    oben->addWidget(new QLabel(QStringLiteral("Kontoinhaber"), this), 1, 2);
    oben->addWidget(inhaber, 1, 3);
    oben->addWidget(new QLabel(QStringLiteral("BLZ"), this), 2, 0);
    oben->addWidget(blz, 2, 1);
    oben->addWidget(new QLabel(QStringLiteral("Bank"), this), 2, 2);
    oben->addWidget(bank, 2, 3);
    oben->addWidget(new QLabel(QStringLiteral("Ausführung am"), this), 3, 0);
    oben->addWidget(ausfuehrung, 3, 1);
    oben->addWidget(new QLabel(QStringLiteral("Summe"), this), 3, 2);
    oben->addWidget(summe, 3, 3);
    oben->setColumnStretch(3, 1);

    grid = new QTableWidget(0, kSpalten, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Empfänger"), QStringLiteral("Rechnungsnr"), QStringLiteral("Rechnungsbetrag"),
                                     QStringLiteral("Gutschrift"), QStringLiteral("Bezahlt"), QStringLiteral("Konto"),
                                     QStringLiteral("BLZ"), QStringLiteral("Bank"), QStringLiteral("Verwendung 1"),
                                     QStringLiteral("Verwendung 2"), QStringLiteral("Verwendung 3"), QStringLiteral("Verwendung 4"),
                                     QStringLiteral("Zahlart"), QStringLiteral("Skonto"), QStringLiteral("Einbehalt"),
                                     QStringLiteral("Betrag")});
    grid->verticalHeader()->hide();
    connect(grid, &QTableWidget::cellChanged, this, &DtausForm::zelleUebernehmen);

    druckenButton = new QPushButton(QStringLiteral("Drucken"), this);
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    druckenButton->setVisible(!output::resolveLayout(druck, QString::fromLatin1(ac::kUeberweisungsBericht)).isEmpty());
    ok = new QPushButton(QStringLiteral("OK"), this);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(druckenButton, &QPushButton::clicked, this, &DtausForm::druckenClick);
    connect(ok, &QPushButton::clicked, this, &DtausForm::okClick);
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(druckenButton);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(grid, 1);
    layout->addLayout(knoepfe);

    connect(konten, &QComboBox::currentIndexChanged, this, &DtausForm::kontoWaehlen);
    kontoWaehlen(0);
    gridFuellen();
    setWindowState(windowState() | Qt::WindowMaximized);
    geoeffnet_ = true;
}

void DtausForm::kontoWaehlen(int index) {
    if (index < 0 || std::size_t(index) >= absender_.size())
        return;
    const ac::Absenderkonto& k = absender_[std::size_t(index)];
    konto->setText(k.konto);
    inhaber->setText(k.absender.trimmed());
    blz->setText(k.blz);
    bank->setText(k.bank);
}

void DtausForm::gridFuellen() {
    fuellt_ = true;
    gezeigt_.clear();
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].zeile.betrag.sign() > 0)
            gezeigt_.push_back(int(i));
    grid->setRowCount(int(gezeigt_.size()));
    for (int r = 0; r < int(gezeigt_.size()); ++r) {
        const ac::Ueberweisung& u = zeilen_[std::size_t(gezeigt_[std::size_t(r)])];
        const QStringList werte = {u.zeile.empfaenger.trimmed(), u.rechnungsnr, betragText(u.rechnungsbetrag), betragText(u.gutschrift),
                                   betragText(u.bezahlt), u.zeile.konto, u.zeile.blz, u.bank, u.zeile.verwendung[0].trimmed(),
                                   u.zeile.verwendung[1].trimmed(), u.zeile.verwendung[2].trimmed(), u.zeile.verwendung[3].trimmed(),
                                   u.zeile.zahlart, betragText(u.skonto), betragText(u.einbehalt), betragText(u.zeile.betrag)};
        for (int c = 0; c < kSpalten; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            const bool fest = c <= Bezahlt || c == Betrag;
            if (fest)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if ((c >= Rechnungsbetrag && c <= Bezahlt) || c >= Skonto)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const bool rot = (c == Konto && nullwert(u.zeile.konto)) || (c == Blz && nullwert(u.zeile.blz)) ||
                             (c == Betrag && u.zeile.betrag.isZero());
            if (rot)
                item->setForeground(Qt::red);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    fuellt_ = false;
}

void DtausForm::zelleUebernehmen(int row, int column) {
    if (fuellt_ || row < 0 || row >= int(gezeigt_.size()))
        return;
    ac::Ueberweisung& u = zeilen_[std::size_t(gezeigt_[std::size_t(row)])];
    const QString text = grid->item(row, column)->text();
    switch (column) {
    case Konto: u.zeile.konto = text.trimmed(); break;
    case Blz: u.zeile.blz = text.trimmed(); break;
    case Bank: u.bank = text.trimmed(); break;
    case Verwend1: case Verwend2: case Verwend3: case Verwend4:
        u.zeile.verwendung[std::size_t(column - Verwend1)] = text.left(27);
        break;
    case Zahlart: u.zeile.zahlart = text.trimmed(); break;
    case Skonto:
    case Einbehalt: {
        const std::optional<db::Decimal> wert = zahl(text);
        if (!wert) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
            break;
        }
        (column == Skonto ? u.skonto : u.einbehalt) = *wert;
        ac::neuBerechnen(u);
        break;
    }
    default: break;
    }
    gridFuellen();
}

void DtausForm::okClick() {
    const QString fehlt = ac::zeilenPruefen(zeilen_);
    if (!fehlt.isEmpty()) {
        gridFuellen();
        frame::basemsgbox(fehlt, frame::IconStop);
        return;
    }
    const ac::DtausAbsender absender{ausfuehrung->date(), konto->text(), blz->text(), bank->text(), inhaber->text()};
    const ac::DtausDatei datei = ac::dtausErstellen(ac::dtausZeilen(zeilen_), absender, heute_);
    int gebucht = 0;
    if (!datei.ok()) {
        frame::basemsgbox(datei.fehler, frame::IconStop);
    } else if (const QString pfad = dateiWaehlen(); !pfad.isEmpty()) {
        QString fehler;
        if (!ac::dtausSpeichern(datei.daten, pfad, fehler)) {
            frame::basemsgbox(fehler, frame::IconStop);
        } else {
            drucken(ac::dtausBegleitblatt(datei, absender, pfad), QString::fromLatin1(ac::kDtausBegleitBericht));
            if (frame::basemsgbox(QStringLiteral("Möchten Sie die Zahlungen buchen"), frame::ButtonsYesNo | frame::IconQuestion,
                                  QStringLiteral("Bezahlt?")) == frame::ResultYes) {
                try {
                    gebucht = ac::zahlungenBuchen(session(), zeilen_, absender.ausfuehrung);
                } catch (const db::DbError& e) {
                    frame::detailmsgbox(QStringLiteral("Die Zahlungen konnten nicht gebucht werden."), e.message(), frame::IconStop);
                    gebucht = 0;
                }
            }
        }
    }
    if (gebucht == 0) {
        frame::basemsgbox(QStringLiteral("Keine Buchungen durchgeführt"), frame::IconInformation);
        return;
    }
    frame::basemsgbox(QStringLiteral("%1 Buchungen durchgeführt").arg(gebucht), frame::IconInformation);
    finish(QDialog::Accepted);
}

void DtausForm::druckenClick() { drucken(ac::ueberweisungsliste(zeilen_), QString::fromLatin1(ac::kUeberweisungsBericht)); }

}  // namespace mivo::exchange::forms

#include "office/forms/TobitForm.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "office/archive/Archivclient.h"
#include "office/archive/Kundenarchivverweise.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/ImagePages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mivo::office::forms {

namespace A = mivo::fields::adresse;
using archive::Eintrag;

namespace {
enum Seite { kSeiteBild = 0, kSeiteText, kSeiteHinweis, kSeiteInhalt };

QIcon symbol(const QWidget* w, int art) {
    switch (art) {
    case archive::kOrdner: return w->style()->standardIcon(QStyle::SP_DirIcon);
    case archive::kEbeneHoeher: return w->style()->standardIcon(QStyle::SP_FileDialogToParent);
    case archive::kMail: case archive::kFax: return w->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case archive::kTiff: case archive::kBild: return w->style()->standardIcon(QStyle::SP_DesktopIcon);
    default: return w->style()->standardIcon(QStyle::SP_FileIcon);
    }
}

QTableWidget* neueListe(QWidget* eltern) {
    auto* t = new QTableWidget(0, 4, eltern);
    t->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Datum"), QStringLiteral("Betreff"), QStringLiteral("Typ")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    t->setColumnWidth(0, 40);
    t->setColumnWidth(1, 80);
    t->setColumnWidth(3, 50);
    return t;
}
}  // namespace

TobitForm::TobitForm(const ui::FormSetup& setup, qint64 adrid, TobDienste dienste, QWidget* parent)
    : ui::StandardForm(setup, parent), adrid_(adrid), d_(std::move(dienste)) {
    setObjectName(QStringLiteral("tobit"));
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setSizeGripEnabled(true);

    liste_ = neueListe(this);
    inhalt_ = neueListe(this);
    bild_ = new QLabel;
    bild_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* rollen = new QScrollArea;
    rollen->setWidget(bild_);
    rollen->setWidgetResizable(true);
    text_ = new QTextBrowser;
    text_->setOpenLinks(false);
    hinweis_ = new QLabel(archive::kKeineVorschau);
    hinweis_->setAlignment(Qt::AlignCenter);
    hinweis_->setWordWrap(true);
    stapel_ = new QStackedWidget;
    stapel_->insertWidget(kSeiteBild, rollen);
    stapel_->insertWidget(kSeiteText, text_);
    stapel_->insertWidget(kSeiteHinweis, hinweis_);
    stapel_->insertWidget(kSeiteInhalt, inhalt_);

    kopf_ = new QWidget;
    auto* kf = new QFormLayout(kopf_);
    kf->setContentsMargins(0, 0, 0, 0);
    von_ = new QLineEdit;
    von_->setReadOnly(true);
    an_ = new QLineEdit;
    an_->setReadOnly(true);
    kf->addRow(QStringLiteral("Absender"), von_);
    kf->addRow(QStringLiteral("Empfänger"), an_);
    anhaenge_ = new QListWidget;
    anhaenge_->setMaximumHeight(90);

    auto* rechts = new QWidget;
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(kopf_);
    rl->addWidget(stapel_, 1);
    rl->addWidget(anhaenge_);
    auto* teiler = new QSplitter(this);
    teiler->addWidget(liste_);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(0, 2);
    teiler->setStretchFactor(1, 3);

    auto* okKnopf = new QPushButton(QStringLiteral("OK"));
    okKnopf->setDefault(true);
    auto* einst = new QPushButton(QStringLiteral("Einstellungen"));
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(einst);
    unten->addWidget(okKnopf);
    auto* l = new QVBoxLayout(this);
    l->addWidget(teiler, 1);
    l->addLayout(unten);
    resize(1100, 650);

    connect(okKnopf, &QPushButton::clicked, this, &TobitForm::ok);
    connect(einst, &QPushButton::clicked, this, &TobitForm::einstellungen);
    connect(liste_, &QTableWidget::currentCellChanged, this, [this](int zeile) { zeigeZeile(zeile); });
    connect(liste_, &QTableWidget::cellDoubleClicked, this, &TobitForm::doppelklick);
    connect(inhalt_, &QTableWidget::cellDoubleClicked, this, &TobitForm::inhaltDoppelklick);
    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TobitForm::sortieren);
    connect(inhalt_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TobitForm::sortieren);
    connect(anhaenge_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { anhangOeffnen(anhaenge_->row(i)); });
    kopf_->hide();
    anhaenge_->hide();
}

TobitForm::~TobitForm() = default;

QString TobitForm::arbeitsordner() const { return liste_daten_ ? QFileInfo(liste_daten_->ablage(QStringLiteral("x"))).absolutePath() : QString(); }

bool TobitForm::start() {
    db::Database& db = session().database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_nid, A::kTable, A::adr_nid), {adrid_});
    if (!q.next()) {
        frame::basemsgbox(QStringLiteral("Adresse nicht gefunden"), frame::IconExclamation);
        return false;
    }
    archive::Kundenarchivquellen quellen;
    quellen.postfach = d_.postfach;
    archiv_ = d_.archiv ? d_.archiv() : nullptr;
    quellen.archiv = archiv_;
    quellen.verweisLoeschen = [](const QString& frage) {
        return frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Verweis löschen ?")) == frame::ResultYes;
    };
    liste_daten_ = std::make_unique<archive::Kundenarchivliste>(session(), adrid_, std::move(quellen));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool etwas = liste_daten_->lesen();
    QApplication::restoreOverrideCursor();
    if (!etwas) {
        if (d_.einstellungenOeffnen)
            d_.einstellungenOeffnen(adrid_);
        return false;
    }
    if (!liste_daten_->meldungen().isEmpty())
        frame::basemsgbox(liste_daten_->meldungen().join(u'\r'), frame::IconExclamation);
    const int links = frame::getsetting(QStringLiteral("tobleft"), x()).toInt();
    const int oben = frame::getsetting(QStringLiteral("tobtop"), y()).toInt();
    const int breite = frame::getsetting(QStringLiteral("tobwidth"), width()).toInt();
    const int hoehe = frame::getsetting(QStringLiteral("tobheight"), height()).toInt();
    setGeometry(links, oben, std::max(breite, 400), std::max(hoehe, 300));
    ebeneZeigen(0);
    return true;
}

void TobitForm::ordnen(QList<Eintrag>& z, int spalte) const {
    std::stable_sort(z.begin(), z.end(), [spalte](const Eintrag& a, const Eintrag& b) {
        switch (spalte) {
        case kArt: return a.art < b.art;
        case kBetreff: return a.betreff.compare(b.betreff, Qt::CaseInsensitive) < 0;
        case kTyp: return a.typ < b.typ;
        default: return a.datum > b.datum;
        }
    });
}

void TobitForm::fuellen(QTableWidget* t, const QList<Eintrag>& z) {
    QSignalBlocker block(t);
    t->setRowCount(int(z.size()));
    for (int i = 0; i < z.size(); ++i) {
        const Eintrag& e = z.at(i);
        auto* art = new QTableWidgetItem(symbol(this, e.art), {});
        art->setData(Qt::UserRole, e.art);
        t->setItem(i, kArt, art);
        t->setItem(i, kDatum, new QTableWidgetItem(e.datum.toString(QStringLiteral("dd.MM.yyyy"))));
        t->setItem(i, kBetreff, new QTableWidgetItem(e.betreff));
        t->setItem(i, kTyp, new QTableWidgetItem(e.typ));
    }
}

void TobitForm::ebeneZeigen(qint64 ebene, qint64 waehleId, const QString& waehleQuelle) {
    ebene_ = ebene;
    gezeigt_ = liste_daten_->ebene(ebene);
    ordnen(gezeigt_, sortierung_);
    if (ebene != 0) {
        // "Ebene höher" stands first in a sub-folder.
        auto hoch = std::find_if(gezeigt_.begin(), gezeigt_.end(), [](const Eintrag& e) { return e.art == archive::kEbeneHoeher; });
        if (hoch != gezeigt_.end())
            std::rotate(gezeigt_.begin(), hoch, hoch + 1);
    }
    fuellen(liste_, gezeigt_);
    int ziel = 0;
    for (int i = 0; i < gezeigt_.size() && waehleId; ++i)
        if (gezeigt_.at(i).id == waehleId && gezeigt_.at(i).quelle == waehleQuelle)
            ziel = i;
    letzte_ = -2;
    if (gezeigt_.isEmpty()) {
        zeigeZeile(-1);
        return;
    }
    liste_->setCurrentCell(ziel, kBetreff);
    zeigeZeile(ziel);
}

void TobitForm::sortieren(int spalte) {
    sortierung_ = spalte;
    ordnen(inhaltZeilen_, spalte);
    fuellen(inhalt_, inhaltZeilen_);
    ebeneZeigen(ebene_);
}

void TobitForm::meldung(const QString& text) {
    hinweis_->setText(text.isEmpty() ? archive::kKeineVorschau : text);
    stapel_->setCurrentIndex(kSeiteHinweis);
}

void TobitForm::bilderZeigen(const QStringList& dateien, bool einDokument) {
    std::vector<QImage> seiten;
    if (einDokument) {
        ui::ImagePages p = ui::readImagePages(dateien.value(0));
        if (p.pages.empty()) {
            meldung(p.error.isEmpty() ? QStringLiteral("Das Bild „%1“ lässt sich nicht anzeigen.").arg(QFileInfo(dateien.value(0)).fileName())
                                      : p.error);
            return;
        }
        seiten = std::move(p.pages);
    } else {
        for (const QString& d : dateien)
            seiten.push_back(QImage(d));
    }
    // The pages one below the other, each as wide as the preview allows.
    const int breite = std::max(200, stapel_->width() - 30);
    int hoehe = 0;
    std::vector<QImage> skaliert;
    for (const QImage& s : seiten) {
        skaliert.push_back(s.width() > breite ? s.scaledToWidth(breite, Qt::SmoothTransformation) : s);
        hoehe += skaliert.back().height() + 8;
    }
    QImage bogen(breite, std::max(hoehe, 1), QImage::Format_RGB32);
    bogen.fill(Qt::lightGray);
    QPainter maler(&bogen);
    int y = 0;
    for (const QImage& s : skaliert) {
        maler.drawImage((breite - s.width()) / 2, y, s);
        y += s.height() + 8;
    }
    maler.end();
    bild_->setPixmap(QPixmap::fromImage(bogen));
    stapel_->setCurrentIndex(kSeiteBild);
}

void TobitForm::zeigeZeile(int zeile) {
    if (zeile == letzte_)
        return;
    letzte_ = zeile;
    kopf_->hide();
    anhaenge_->hide();
    anhaenge_->clear();
    text_->clear();
    bild_->clear();
    vorschau_ = {};
    vorschaudatei_.clear();
    if (zeile < 0 || zeile >= gezeigt_.size()) {
        meldung({});
        return;
    }
    const Eintrag& e = gezeigt_.at(zeile);
    if (e.art == archive::kOrdner) {
        liste_daten_->ordnerLesen(e.id);
        inhaltZeilen_.clear();
        for (const Eintrag& i : liste_daten_->ebene(e.id))
            if (i.art != archive::kEbeneHoeher)
                inhaltZeilen_ << i;
        ordnen(inhaltZeilen_, sortierung_);
        fuellen(inhalt_, inhaltZeilen_);
        stapel_->setCurrentIndex(kSeiteInhalt);
        return;
    }
    if (e.art == archive::kEbeneHoeher) {
        meldung({});
        return;
    }
    const bool lokal = frame::getsetting(QStringLiteral("elolokal"), QStringLiteral("0")).toString().trimmed() == u"1";
    vorschaudatei_ = liste_daten_->vorschaudatei(e.datei, lokal);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    vorschau_ = archive::vorschauFuer(e, vorschaudatei_, arbeitsordner());
    QApplication::restoreOverrideCursor();
    switch (vorschau_.form) {
    case archive::Vorschauform::Bild: bilderZeigen({vorschau_.bilddatei}, true); break;
    case archive::Vorschauform::Seiten: bilderZeigen(vorschau_.seiten, false); break;
    case archive::Vorschauform::Text:
        text_->setPlainText(vorschau_.text);
        stapel_->setCurrentIndex(kSeiteText);
        break;
    case archive::Vorschauform::Html:
        text_->setHtml(vorschau_.html);
        stapel_->setCurrentIndex(kSeiteText);
        break;
    case archive::Vorschauform::Mail:
        von_->setText(vorschau_.von);
        an_->setText(vorschau_.an);
        kopf_->show();
        if (vorschau_.html.isEmpty())
            text_->setPlainText(vorschau_.text);
        else
            text_->setHtml(vorschau_.html);
        stapel_->setCurrentIndex(kSeiteText);
        if (!vorschau_.anhaenge.isEmpty()) {
            anhaenge_->addItems(vorschau_.anhaenge);
            anhaenge_->show();
        }
        break;
    case archive::Vorschauform::Keine: meldung(vorschau_.meldung); break;
    }
    // The archive client shows the same entry when the workstation asks for it.
    if (e.quelle == u"ELO" && e.id > 0 && archiv_ &&
        frame::getsetting(QStringLiteral("eloset"), QStringLiteral("0")).toString().trimmed() == u"1") {
        try {
            archiv_->gotoId(e.id);
        } catch (const std::exception&) {
        }
    }
}

void TobitForm::doppelklick(int zeile, int spalte) {
    if (zeile < 0 || zeile >= gezeigt_.size())
        return;
    const Eintrag e = gezeigt_.at(zeile);
    if (spalte != kBetreff && e.art == archive::kOrdner) {
        liste_daten_->ordnerLesen(e.id);
        ebeneZeigen(e.id);
        return;
    }
    if (spalte != kBetreff && e.art == archive::kEbeneHoeher) {
        ebeneZeigen(liste_daten_->elternebene(ebene_));
        return;
    }
    const QString datei = liste_daten_->vorschaudatei(e.datei, false);
    if (!datei.isEmpty() && d_.oeffnen)
        d_.oeffnen(datei);
}

void TobitForm::inhaltDoppelklick(int zeile, int spalte) {
    if (zeile < 0 || zeile >= inhaltZeilen_.size())
        return;
    const Eintrag e = inhaltZeilen_.at(zeile);
    if (spalte == kBetreff) {
        const QString datei = liste_daten_->vorschaudatei(e.datei, false);
        if (!datei.isEmpty() && d_.oeffnen)
            d_.oeffnen(datei);
        return;
    }
    ebeneZeigen(e.ebene, e.id, e.quelle);
}

void TobitForm::anhangOeffnen(int index) {
    QString fehler;
    const QString datei = archive::anhangAblegen(vorschaudatei_, index, arbeitsordner(), fehler);
    if (datei.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation);
        return;
    }
    if (d_.oeffnen)
        d_.oeffnen(datei);
}

void TobitForm::ok() {
    frame::savesetting(QStringLiteral("tobleft"), QString::number(x()).rightJustified(10));
    frame::savesetting(QStringLiteral("tobtop"), QString::number(y()).rightJustified(10));
    frame::savesetting(QStringLiteral("tobwidth"), QString::number(width()).rightJustified(10));
    frame::savesetting(QStringLiteral("tobheight"), QString::number(height()).rightJustified(10));
    close();
}

void TobitForm::einstellungen() {
    close();
    if (d_.einstellungenOeffnen)
        d_.einstellungenOeffnen(adrid_);
}

}  // namespace mivo::office::forms

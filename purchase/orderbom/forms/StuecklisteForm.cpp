#include "purchase/orderbom/forms/StuecklisteForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Belegerstellung.h"
#include "purchase/orderbom/Fertigungsauftraege.h"
#include "purchase/orderbom/Stuecklistenarten.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "purchase/orderbom/forms/Erstelldialoge.h"
#include "purchase/orderbom/forms/Stuecklistenknoepfe.h"
#include "schema/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::orderbom {

namespace A = mivo::fields::auftrag;
namespace K = mivo::fields::stueckliste2;
namespace S = mivo::fields::stueckliste;
namespace Art = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace T = mivo::fields::texte;
namespace Per = mivo::fields::person;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QStringList kSpalten = {QStringLiteral("MB"),         QStringLiteral("PA"),           QStringLiteral("BS"),
                              QStringLiteral("BA"),         QStringLiteral("BF"),           QStringLiteral("fertig"),
                              QStringLiteral("Gebr."),      QStringLiteral("Lieferdatum"),  QStringLiteral("Pos."),
                              QStringLiteral("Menge"),      QStringLiteral("Artikel"),      QStringLiteral("Abmessungen"),
                              QStringLiteral("Dispo"),      QStringLiteral("Werkstoff"),    QStringLiteral("Norm"),
                              QStringLiteral("Zeugnis"),    QStringLiteral("Notiz"),        QStringLiteral("Bearbeitungen"),
                              QStringLiteral("Fertauftrag"), QStringLiteral("Gesamtgewicht"), QStringLiteral("Bestelldatum")};
const QStringList kTipps = {QStringLiteral("Materialanforderung"), QStringLiteral("Preisanfrage"), QStringLiteral("Bestellung"),
                            QStringLiteral("Brennanfrage"),        QStringLiteral("Brennauftrag"), QStringLiteral("Fertigmeldung aus Fertigung"),
                            QStringLiteral("Gebrannt")};
constexpr int kGebr = 6;
constexpr int kDispo = 12;
constexpr int kAbmessungen = 11;

// The editable cells and the detail field each hands its text to.
const char* zellenfeld(int spalte) {
    switch (spalte) {
    case 8: return S::stu_cpos;
    case 9: return S::stu_nmenge;
    case 10: return S::stu_cartbez;
    case 11: return S::stu_cabmess;
    case 13: return S::stu_cwerks;
    case 14: return S::stu_cdin;
    case 16: return S::stu_mbem;
    case 17: return S::stu_cbearb;
    case 18: return S::stu_cfert;
    default: return nullptr;
    }
}

// The six state pictures: blank, red, orange, green, red and orange, orange and green.
QIcon bild(Zustand z) {
    static QHash<int, QIcon> bilder;
    if (const auto it = bilder.constFind(int(z)); it != bilder.constEnd())
        return *it;
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    if (z != Zustand::Leer) {
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        const QColor rot(0xd0, 0x20, 0x20), orange(0xf0, 0x90, 0x10), gruen(0x20, 0xa0, 0x30);
        auto halb = [&](const QColor& links, const QColor& rechts) {
            m.setPen(Qt::NoPen);
            m.setBrush(links);
            m.drawPie(QRectF(1, 1, 12, 12), 90 * 16, 180 * 16);
            m.setBrush(rechts);
            m.drawPie(QRectF(1, 1, 12, 12), 270 * 16, 180 * 16);
        };
        switch (z) {
        case Zustand::Rot: halb(rot, rot); break;
        case Zustand::Orange: halb(orange, orange); break;
        case Zustand::Gruen: halb(gruen, gruen); break;
        case Zustand::RotOrange: halb(rot, orange); break;
        case Zustand::OrangeGruen: halb(orange, gruen); break;
        case Zustand::Leer: break;
        }
    }
    return bilder[int(z)] = QIcon(p);
}

QString zahl(const Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', QLocale::FloatingPointShortest).remove(QLocale(QLocale::German).groupSeparator()); }
QString zahl(const Value& v) { return zahl(v.toDecimal().normalized()); }
Decimal auslesen(const QString& text) {
    QString t = text.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return Decimal::parse(t).value_or(Decimal());
}
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

}  // namespace

StuecklisteForm::StuecklisteForm(const ui::FormSetup& setup, qint64 nid, qint64, qint64 naufid, qint64 nadtid, QWidget* parent)
    : ui::StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("stueckliste"));
    setWindowTitle(QStringLiteral("Stückliste"));
    codes_ = dispositionen();
    bom_ = std::make_unique<Auftragsstueckliste>(session(), [this] { return saveall(); });
    if (!bom_->oeffnen(nid, std::max<qint64>(naufid, 0), std::max<qint64>(nadtid, 0))) {
        frame::basemsgbox(QStringLiteral("Die Stückliste %1 wurde nicht gefunden.").arg(nid), frame::IconStop);
        return;
    }
    setMainCursor(n(K::kTable));
    const Erstelldialoge dialoge = erstelldialoge([this] { return windowTitle(); }, this);
    auswaehlen = dialoge.auswaehlen;
    anhaenge = dialoge.anhaenge;

    auto* haupt = contentLayout();
    haupt->addWidget(kopfbereich());
    grid = new QTableWidget(0, int(kSpalten.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(kSpalten);
    for (int i = 0; i < kTipps.size(); ++i) {
        grid->horizontalHeaderItem(i)->setToolTip(kTipps[i]);
        grid->setColumnWidth(i, i < kGebr - 1 ? 26 : 44);
    }
    QFont klein = grid->horizontalHeader()->font();
    klein.setPointSize(8);
    for (int i = 0; i < kGebr; ++i)
        grid->horizontalHeaderItem(i)->setFont(klein);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setVisible(false);
    grid->setWordWrap(false);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int, int spalte, int, int) {
        set_ds();
        if (spalte == kDispo && !zeigt_)
            dispoListe->setFocus();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &StuecklisteForm::kopfGeklickt);
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (zeigt_ || !bom_->aufZeile(item->data(Qt::UserRole).toLongLong()))
            return;
        // A typed cell hands its text to the detail control of the same field, which writes it.
        if (const char* feld = zellenfeld(item->column())) {
            if (n(feld) == n(S::stu_mbem)) {
                sonstiges->setPlainText(item->text());
                bom_->zeilen().setValue(n(feld), Value::memo(item->text()));
                feldGeaendert(S::stu_cpos);
                return;
            }
            QLineEdit* b = boxen.value(n(feld));
            b->setText(item->text());
            emit b->editingFinished();
            return;
        }
        if (item->column() != kGebr)
            return;
        bom_->zeilen().setValue(n(S::stu_lstatus), Value(item->checkState() == Qt::Checked));
        zeigen();
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < 0 || row >= int(raster_.zeilen.size()) || raster_.zeilen[std::size_t(row)].stu_nuartid <= 0)
            return;
        nav::openEntryForm({QStringLiteral("artikel"), {raster_.zeilen[std::size_t(row)].stu_nuartid}, true});
        rasterNeu();
    });
    haupt->addWidget(grid, 1);
    haupt->addWidget(detailbereich());
    haupt->addWidget(knopfleiste());
    listenFuellen();
    positionsliste();
    rasterNeu();
    if (!init())
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    geoeffnet_ = true;
}

StuecklisteForm::~StuecklisteForm() = default;

QLineEdit* StuecklisteForm::box(const char* feld, int breite) {
    auto* b = new QLineEdit(this);
    b->setObjectName(n(feld));
    if (breite > 0)
        b->setMaxLength(breite);
    boxen.insert(n(feld), b);
    connect(b, &QLineEdit::editingFinished, this, [this, feld] { feldGeaendert(feld); });
    if (QString::fromUtf8(feld).startsWith(QLatin1String("stu_")))
        b->installEventFilter(this);
    return b;
}

QCheckBox* StuecklisteForm::haken_(const QString& text, const char* feld) {
    auto* h = new QCheckBox(text, this);
    h->setObjectName(n(feld));
    haken.insert(n(feld), h);
    connect(h, &QCheckBox::toggled, this, [this, feld] { feldGeaendert(feld); });
    return h;
}

QWidget* StuecklisteForm::kopfbereich() {
    auto* w = new QGroupBox(this);
    auto* g = new QGridLayout(w);
    auftragBox = new QLineEdit(w);
    auftragBox->setObjectName(QStringLiteral("auftrag"));
    auftragBox->setMaxLength(20);
    connect(auftragBox, &QLineEdit::editingFinished, this, &StuecklisteForm::auftragVerlassen);
    auto* oeffnen = new QPushButton(QStringLiteral("..."), w);
    oeffnen->setToolTip(QStringLiteral("Öffnen"));
    connect(oeffnen, &QPushButton::clicked, this, &StuecklisteForm::auftragOeffnen);
    posListe = new QComboBox(w);
    posListe->setObjectName(n(K::st2_nadtid));
    connect(posListe, &QComboBox::activated, this, &StuecklisteForm::positionGewaehlt);
    kunde = new QLabel(w);
    gebrannt = new QLabel(w);
    gebrannt->setToolTip(QStringLiteral("Anteil der gebrannten Teile des Gesamtauftrags"));
    gesamtsumme = new QLabel(w);
    suche = new QLineEdit(w);
    suche->setObjectName(QStringLiteral("suche"));
    connect(suche, &QLineEdit::textEdited, this, [this](const QString& t) {
        ansicht_.suche = t;
        rasterNeu();
    });
    bearbeiterListe = new QComboBox(w);
    bearbeiterListe->setObjectName(n(K::st2_nbearb));
    connect(bearbeiterListe, &QComboBox::activated, this, [this] { feldGeaendert(K::st2_nbearb); });
    auto* auftragZeile = new QHBoxLayout;
    auftragZeile->addWidget(auftragBox);
    auftragZeile->addWidget(oeffnen);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Auftrag:"), w), r, 0);
    g->addLayout(auftragZeile, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Pos:"), w), r, 2);
    g->addWidget(posListe, r, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kunde"), w), r, 6);
    g->addWidget(kunde, r, 7);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), w), r, 0);
    g->addWidget(box(K::st2_cbez, 50), r, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Zeichnung-Nr."), w), r, 4);
    g->addWidget(box(K::st2_czeichnung, 20), r, 5);
    g->addWidget(new QLabel(QStringLiteral("Menge:"), w), r, 6);
    g->addWidget(box(K::st2_nmenge), r, 7);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Rev.:"), w), r, 0);
    g->addWidget(box(K::st2_crev, 10), r, 1);
    auto* pruefungen = new QHBoxLayout;
    pruefungen->addWidget(haken_(QStringLiteral("Abnahme"), K::st2_labnahme));
    pruefungen->addWidget(haken_(QStringLiteral("ZfP"), K::st2_lfarb));
    pruefungen->addWidget(haken_(QStringLiteral("Glühen"), K::st2_lglueh));
    g->addLayout(pruefungen, r, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Datum:"), w), r, 4);
    g->addWidget(box(K::st2_ddatum), r, 5);
    g->addWidget(new QLabel(QStringLiteral("Bearbeiter:"), w), r, 6);
    g->addWidget(bearbeiterListe, r, 7);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Gebrannt"), w), r, 0);
    g->addWidget(gebrannt, r, 1);
    g->addWidget(haken_(QStringLiteral("Schablonen erstellt"), A::auf_lschablone), r, 2);
    g->addWidget(haken_(QStringLiteral("Bestellungen ausgelöst"), A::auf_lbest), r, 3);
    g->addWidget(new QLabel(QStringLiteral("Gesamtsumme"), w), r, 4);
    g->addWidget(gesamtsumme, r, 5);
    g->addWidget(new QLabel(QStringLiteral("Suchen"), w), r, 6);
    g->addWidget(suche, r, 7);
    return w;
}

QWidget* StuecklisteForm::detailbereich() {
    auto* w = new QGroupBox(this);
    auto* g = new QGridLayout(w);
    auto zeile = [&](int r, int c, const QString& text, QWidget* feld, int breite = 1) {
        g->addWidget(new QLabel(text, w), r, c);
        g->addWidget(feld, r, c + 1, 1, breite);
    };
    zeile(0, 0, QStringLiteral("Position"), box(S::stu_cpos, 20));
    QLineEdit* artikel = box(S::stu_cartbez, 50);
    disconnect(artikel, &QLineEdit::editingFinished, this, nullptr);
    connect(artikel, &QLineEdit::editingFinished, this, &StuecklisteForm::artikelVerlassen);
    zeile(0, 2, QStringLiteral("Artikel"), artikel, 3);
    auto* masse = new QHBoxLayout;
    masse->addWidget(box(S::stu_nhoch));
    masse->addWidget(box(S::stu_nbreit));
    masse->addWidget(box(S::stu_ndick));
    masse->addWidget(box(S::stu_cabmess, 30));
    g->addWidget(new QLabel(QStringLiteral("Abmessungen L/B/Stärke (mm)"), w), 1, 0);
    g->addLayout(masse, 1, 1, 1, 3);
    zeile(1, 4, QStringLiteral("Menge"), box(S::stu_nmenge));
    einheitListe = new QComboBox(w);
    einheitListe->setObjectName(n(S::stu_neinid2));
    connect(einheitListe, &QComboBox::activated, this, [this] { feldGeaendert(S::stu_neinid2); });
    preiseinheitListe = new QComboBox(w);
    preiseinheitListe->setEnabled(false);
    zeile(2, 0, QStringLiteral("Mengeneinheit"), einheitListe);
    zeile(2, 2, QStringLiteral("Preiseinheit"), preiseinheitListe);
    dispoListe = new QComboBox(w);
    dispoListe->setObjectName(n(S::stu_ndispid));
    connect(dispoListe, &QComboBox::activated, this, [this] { feldGeaendert(S::stu_ndispid); });
    zeile(2, 4, QStringLiteral("Disposition"), dispoListe);
    zeile(3, 0, QStringLiteral("Werkstoff"), box(S::stu_cwerks, 30));
    zeile(3, 2, QStringLiteral("Norm"), box(S::stu_cdin, 20));
    zeugnisListe = new QComboBox(w);
    zeugnisListe->setObjectName(n(S::stu_nzeugnis));
    connect(zeugnisListe, &QComboBox::activated, this, [this] { feldGeaendert(S::stu_nzeugnis); });
    zeile(3, 4, QStringLiteral("Zeugnis"), zeugnisListe);
    zeile(4, 0, QStringLiteral("Bearbeitungen"), box(S::stu_cbearb, 30));
    zeile(4, 2, QStringLiteral("Fertigungsauftrag"), box(S::stu_cfert, 40));
    sonstiges = new QPlainTextEdit(w);
    sonstiges->setObjectName(n(S::stu_mbem));
    sonstiges->setMaximumHeight(48);
    zeile(4, 4, QStringLiteral("Sonstiges"), sonstiges);
    auto* flags = new QHBoxLayout;
    flags->addWidget(haken_(QStringLiteral("Gebrannt"), S::stu_lstatus));
    flags->addWidget(haken_(QStringLiteral("Fertig"), S::stu_lerledigt));
    haken.value(n(S::stu_lerledigt))->setEnabled(false);
    flags->addWidget(haken_(QStringLiteral("Gewicht manuell"), S::stu_lgew));
    g->addLayout(flags, 5, 0, 1, 2);
    zeile(5, 2, QStringLiteral("Einzelgewicht (kg)"), box(S::stu_ngew));
    zeile(5, 4, QStringLiteral("Preis/Einheit"), box(S::stu_nek));
    referenz = new QLineEdit(w);
    referenz->setObjectName(QStringLiteral("referenz"));
    referenz->setReadOnly(true);
    referenz->setMaxLength(20);
    auto* ref = new QHBoxLayout;
    ref->addWidget(referenz);
    for (const auto& [tipp, fn] : std::initializer_list<std::pair<QString, void (StuecklisteForm::*)()>>{
             {QStringLiteral("Suchen"), &StuecklisteForm::referenzSuchen},
             {QStringLiteral("Öffnen"), &StuecklisteForm::referenzOeffnen},
             {QStringLiteral("Details zur Bestellung/Anfrage"), &StuecklisteForm::preisvergleich}}) {
        auto* b = new QPushButton(tipp == u"Details zur Bestellung/Anfrage" ? tipp : QStringLiteral("..."), w);
        b->setToolTip(tipp);
        knoepfe.insert(tipp, b);
        connect(b, &QPushButton::clicked, this, fn);
        ref->addWidget(b);
    }
    g->addWidget(new QLabel(QStringLiteral("Bestellung"), w), 6, 0);
    g->addLayout(ref, 6, 1, 1, 5);
    return w;
}

QWidget* StuecklisteForm::knopfleiste() {
    auto* w = new QWidget(this);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const std::vector<std::pair<QString, std::function<void()>>> alle = {
        {QStringLiteral("Hinzufügen"), [this] { hinzufuegen(); }},
        {QStringLiteral("Löschen"), [this] { loeschen(); }},
        {QStringLiteral("Kopieren"), [this] { kopieren(); }},
        {QStringLiteral("Ändern"), [this] { aendern(); }},
        {QStringLiteral("Fertigungsauftrag"), [this] { fertigungsauftrag(); }},
        {QStringLiteral("Langtext bearbeiten"), [this] { langtext(S::stu_martbez); }},
        {QStringLiteral("Langtext Zusatztext"), [this] { langtext(S::stu_mtext); }},
        {QStringLiteral("Langtext Sonstiges"), [this] { langtext(S::stu_mbem); }},
        {QStringLiteral("Materialanfrage"), [this] { erstellenGeklickt(kMaterialanfrage); }},
        {QStringLiteral("Materialanforderung"), [this] { erstellenGeklickt(kMaterialanforderung); }},
        {QStringLiteral("Brennanfrage"), [this] { erstellenGeklickt(kBrennanfrage); }},
        {QStringLiteral("Brennauftrag"), [this] { erstellenGeklickt(kBrennauftrag); }},
        {QStringLiteral("Importieren"), [this] { ausgabe(QStringLiteral("Importieren"), QStringLiteral("Der Import einer Stückliste")); }},
        {QStringLiteral("Drucken"), [this] { ausgabe(QStringLiteral("Drucken"), QStringLiteral("Der Druck einer Stückliste")); }},
        {QStringLiteral("aus Kalkulation"),
         [this] { ausgabe(QStringLiteral("aus Kalkulation"), QStringLiteral("Die Übernahme aus der Kalkulation")); }},
        {QStringLiteral("in Kalkulation"), [this] { ausgabe(QStringLiteral("in Kalkulation"), QStringLiteral("Die Übergabe in die Kalkulation")); }},
    };
    int i = 0;
    for (const auto& [text, fn] : alle) {
        // The three long-text buttons share their caption; the tip says which text each opens.
        auto* b = new QPushButton(text.startsWith(QLatin1String("Langtext")) ? QStringLiteral("Langtext bearbeiten") : text, w);
        if (text.startsWith(QLatin1String("Langtext")))
            b->setToolTip(text == u"Langtext bearbeiten" ? QStringLiteral("Langtext Artikel") : text);
        knoepfe.insert(text, b);
        connect(b, &QPushButton::clicked, this, fn);
        l->addWidget(b, i / 8, i % 8);
        ++i;
    }
    return w;
}

void StuecklisteForm::ausgabe(const QString& knopf, const QString& funktion) {
    if (const Stuecklistenknopf* k = stuecklistenknopf(knopf))
        (*k)(*this);
    else
        nichtVerfuegbar(knopf, funktion);
}

void StuecklisteForm::nichtVerfuegbar(const QString& knopf, const QString& funktion) {
    frame::nichtVerfuegbar(knopf, funktion + QStringLiteral(" ist nicht verfügbar."), frame::IconInformation);
}

void StuecklisteForm::listenFuellen() {
    db::Database& db = session().database();
    auto fuellen = [&](QComboBox* liste, const QString& sql, bool leer) {
        liste->clear();
        if (leer)
            liste->addItem(QString(), 0);
        QSqlQuery q = db.exec(sql);
        while (q.next())
            liste->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    };
    const QString lebend = QStringLiteral(" WHERE ") + db::liveRows(db);
    fuellen(einheitListe, db::sqlText(u"SELECT {}, {} FROM {}", E::ein_nid, E::ein_cbez, E::kTable) + lebend + db::sqlText(u" ORDER BY {}", E::ein_cbez), true);
    for (int i = 0; i < einheitListe->count(); ++i)
        preiseinheitListe->addItem(einheitListe->itemText(i), einheitListe->itemData(i));
    fuellen(zeugnisListe,
            db::sqlText(u"SELECT {}, {} FROM {}", T::txt_nid, T::txt_cbez, T::kTable) + lebend + db::sqlText(u" AND {} = 3 ORDER BY {}", T::txt_ntyp, T::txt_cbez),
            true);
    fuellen(bearbeiterListe, db::sqlText(u"SELECT {}, {} FROM {}", Per::per_nid, Per::per_cname, Per::kTable) + lebend + db::sqlText(u" ORDER BY {}", Per::per_cname),
            true);
    dispoListe->clear();
    dispoListe->addItem(QString(), 0);
    for (const Dispocode& c : codes_)
        dispoListe->addItem(c.text, c.id);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {}", Art::art_nid, Art::art_ckbez, Art::kTable) + lebend);
    QStringList texte;
    while (q.next()) {
        const QString t = q.value(1).toString().trimmed();
        if (!t.isEmpty() && !artikel_.contains(t)) {
            artikel_.insert(t, q.value(0).toLongLong());
            texte << t;
        }
    }
    auto* vorschlag = new QCompleter(texte, this);
    vorschlag->setCaseSensitivity(Qt::CaseInsensitive);
    boxen.value(n(S::stu_cartbez))->setCompleter(vorschlag);
}

void StuecklisteForm::positionsliste() {
    zeigt_ = true;
    posListe->clear();
    for (const Positionseintrag& e : bom_->positionen())
        posListe->addItem(e.text, e.id);
    posListe->setEnabled(!bom_->positionen().empty());
    posListe->setCurrentIndex(posListe->findData(bom_->kopf().value(n(K::st2_nadtid)).toInt()));
    auftragBox->setText(bom_->auftragsnummer());
    kunde->setText(bom_->kunde());
    zeigt_ = false;
}

void StuecklisteForm::auftragVerlassen() {
    if (auftragBox->text().trimmed() == bom_->auftragsnummer() && bom_->naufid() > 0)
        return;
    bom_->auftragsnummerVerlassen(auftragBox->text());
    positionsliste();
    zeigen();
}

void StuecklisteForm::auftragOeffnen() {
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 11}}, antwort))
        return;
    const qint64 auf = antwort.value(QStringLiteral("nnummer")).toLongLong();
    const qint64 pos = antwort.value(QStringLiteral("npos")).toLongLong();
    if (pos <= 0 || auf <= 0)
        return;
    bom_->auftragUndPositionWaehlen(auf, pos);
    positionsliste();
    zeigen();
}

void StuecklisteForm::positionGewaehlt(int index) {
    if (zeigt_ || index < 0)
        return;
    bom_->positionWaehlen(posListe->itemData(index).toLongLong());
    zeigen();
}

qint64 StuecklisteForm::aktuelleZeile() const {
    const int r = grid->currentRow();
    return r >= 0 && r < int(raster_.zeilen.size()) ? raster_.zeilen[std::size_t(r)].stu_nid : 0;
}

void StuecklisteForm::rasterNeu(qint64 auf) {
    const qint64 merken = auf > 0 ? auf : aktuelleZeile() > 0 ? aktuelleZeile() : (bom_->zeilen().eof() ? 0 : bom_->zeilen().id());
    raster_ = rasterBauen(*bom_, ansicht_, codes_);
    zeigt_ = true;
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setRowCount(int(raster_.zeilen.size()));
    int aktuell = raster_.zeilen.empty() ? -1 : 0;
    for (int r = 0; r < int(raster_.zeilen.size()); ++r) {
        const Rasterzeile& z = raster_.zeilen[std::size_t(r)];
        if (z.stu_nid == merken)
            aktuell = r;
        const QStringList texte = {QString(), QString(), QString(), QString(), QString(), QString(), QString(), datum(z.lieferdatum), z.pos,
                                   zahl(z.menge.normalized()), z.artikel, z.abmessungen, z.dispo, z.werkstoff, z.din, z.zeugnis, z.notiz,
                                   z.bearbeitungen, z.fertauftrag, zahl(z.gesamtgewicht), datum(z.bestelldatum)};
        const Zustand zustaende[] = {z.mb, z.pa, z.bs, z.ba, z.bf, z.fertig};
        for (int c = 0; c < int(kSpalten.size()); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            item->setData(Qt::UserRole, z.stu_nid);
            if (c < kGebr)
                item->setIcon(bild(zustaende[c]));
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
            if (zellenfeld(c) && (c != kAbmessungen || z.stu_nuartid == 0))
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            if (c == kGebr && z.dispo.trimmed() == kDispoBrennen) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(z.gebrannt ? Qt::Checked : Qt::Unchecked);
            }
            if (z.stu_lerledigt) {
                QFont f = item->font();
                f.setStrikeOut(true);
                item->setFont(f);
            }
            grid->setItem(r, c, item);
        }
    }
    // The text columns fit their contents once, on the first rows shown; the user's widths stay.
    if (!breitenGesetzt_ && !raster_.zeilen.empty()) {
        for (int c = kGebr + 1; c < grid->columnCount(); ++c) {
            grid->resizeColumnToContents(c);
            grid->setColumnWidth(c, std::clamp(grid->columnWidth(c), 60, 260));
        }
        breitenGesetzt_ = true;
    }
    grid->setUpdatesEnabled(true);
    zeigt_ = false;
    if (aktuell >= 0)
        grid->setCurrentCell(aktuell, grid->currentColumn() < 0 ? 8 : grid->currentColumn());
    set_ds();
}

void StuecklisteForm::kopfGeklickt(int spalte) {
    const int pos = kSpalten.indexOf(QStringLiteral("Pos.")), art = kSpalten.indexOf(QStringLiteral("Artikel")),
              abm = kSpalten.indexOf(QStringLiteral("Abmessungen"));
    if (spalte != pos && spalte != art && spalte != abm)
        return;
    ansicht_ = orderbom::kopfGeklickt(ansicht_, spalte == pos ? Sortierung::Position : spalte == art ? Sortierung::Artikel : Sortierung::Abmessungen);
    rasterNeu();
}

void StuecklisteForm::set_ds() {
    if (zeigt_)
        return;
    // The notes box hands its text to the line it showed.
    db::Cursor& z = bom_->zeilen();
    if (!z.eof() && sonstiges->isEnabled() && sonstiges->toPlainText() != z.value(n(S::stu_mbem)).toString())
        z.setValue(n(S::stu_mbem), Value::memo(sonstiges->toPlainText()));
    if (const qint64 id = aktuelleZeile(); id > 0)
        bom_->aufZeile(id);
    zeigen();
}

void StuecklisteForm::zeigen() {
    zeigt_ = true;
    const db::Cursor& k = bom_->kopf();
    for (const char* f : {K::st2_cbez, K::st2_czeichnung, K::st2_crev})
        boxen.value(n(f))->setText(k.value(n(f)).toString().trimmed());
    boxen.value(n(K::st2_nmenge))->setText(QString::number(k.value(n(K::st2_nmenge)).toInt()));
    boxen.value(n(K::st2_ddatum))->setText(datum(k.value(n(K::st2_ddatum)).toDate()));
    for (const char* f : {K::st2_labnahme, K::st2_lfarb, K::st2_lglueh})
        haken.value(n(f))->setChecked(k.value(n(f)).toBool());
    bearbeiterListe->setCurrentIndex(bearbeiterListe->findData(k.value(n(K::st2_nbearb)).toInt()));
    const db::Cursor& a = bom_->auftrag();
    const bool mitAuftrag = bom_->naufid() > 0 && !a.eof();
    for (const char* f : {A::auf_lschablone, A::auf_lbest}) {
        haken.value(n(f))->setEnabled(mitAuftrag);
        haken.value(n(f))->setChecked(mitAuftrag && a.value(n(f)).toBool());
    }
    gebrannt->setText(QLocale(QLocale::German).toString(raster_.gebrannt.toDouble(), 'f', 1) + QStringLiteral(" %"));
    gesamtsumme->setText(QLocale(QLocale::German).toString(raster_.gesamtsumme.toDouble(), 'f', 2));

    const db::Cursor& z = bom_->zeilen();
    const bool zeile = !z.eof() && aktuelleZeile() > 0;
    for (auto it = boxen.begin(); it != boxen.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("stu_")))
            continue;
        it.value()->setEnabled(zeile);
        if (!zeile) {
            it.value()->clear();
            continue;
        }
        const Value v = z.value(it.key());
        it.value()->setText(v.type() == db::FieldType::Numeric ? zahl(v) : v.toString().trimmed());
    }
    if (zeile) {
        const qint64 art = z.value(n(S::stu_nuartid)).toInt();
        if (art > 0)
            boxen.value(n(S::stu_cartbez))->setText(artikel_.key(art, z.value(n(S::stu_cartbez)).toString().trimmed()));
        sonstiges->setPlainText(z.value(n(S::stu_mbem)).toString());
        for (const char* f : {S::stu_lstatus, S::stu_lerledigt, S::stu_lgew})
            haken.value(n(f))->setChecked(z.value(n(f)).toBool());
        einheitListe->setCurrentIndex(einheitListe->findData(z.value(n(S::stu_neinid2)).toInt()));
        preiseinheitListe->setCurrentIndex(einheitListe->currentIndex());
        dispoListe->setCurrentIndex(dispoListe->findData(z.value(n(S::stu_ndispid)).toInt()));
        zeugnisListe->setCurrentIndex(zeugnisListe->findData(z.value(n(S::stu_nzeugnis)).toInt()));
    } else {
        sonstiges->clear();
    }
    sonstiges->setEnabled(zeile);
    haken.value(n(S::stu_lstatus))->setVisible(zeile && z.value(n(S::stu_ndispid)).toInt() == kDispoGebrannt);
    boxen.value(n(S::stu_ngew))->setEnabled(zeile && z.value(n(S::stu_lgew)).toBool());
    masseSchalten();
    zeigeReferenz();
    zeigt_ = false;
}

void StuecklisteForm::masseSchalten() {
    const db::Cursor& z = bom_->zeilen();
    if (z.eof() || aktuelleZeile() == 0)
        return;
    const qint64 art = z.value(n(S::stu_nuartid)).toInt();
    // A free-text line has one dimension text; an article line its three boxes, by its units.
    for (const char* f : {S::stu_nhoch, S::stu_nbreit, S::stu_ndick})
        boxen.value(n(f))->setVisible(art > 0);
    boxen.value(n(S::stu_cabmess))->setVisible(art == 0);
    if (art == 0)
        return;
    db::Database& db = session().database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT e.{}, a.{}, a.{}, a.{}, a.{} FROM {} a LEFT JOIN {} e ON e.{} = a.{} WHERE a.{} = ?", E::ein_ntyp,
                                      Art::art_lbreit, Art::art_lhoch, Art::art_ltief, Art::art_ldick, Art::kTable, E::kTable, E::ein_nid,
                                      Art::art_neinid, Art::art_nid),
                          {art});
    bool laenge = true, breite = true, staerke = false;
    if (q.next()) {
        const int typ = q.value(0).toInt();
        laenge = typ != 4 && typ != 5;
        breite = typ != 1 && typ != 4 && typ != 5;
        auto ja = [&](int i) { return q.value(i).toBool() || q.value(i).toString() == u"t"; };
        if (ja(1) || ja(2) || ja(3) || ja(4)) {
            laenge = ja(2);
            breite = ja(1);
            staerke = ja(4);
        }
    }
    boxen.value(n(S::stu_nhoch))->setEnabled(laenge);
    boxen.value(n(S::stu_nbreit))->setEnabled(breite);
    boxen.value(n(S::stu_ndick))->setEnabled(staerke);
}

void StuecklisteForm::zeigeReferenz() { referenz->setText(aktuelleZeile() > 0 ? bom_->bestellreferenz() : QString()); }

void StuecklisteForm::feldGeaendert(const char* feld) {
    if (zeigt_)
        return;
    const QString name = n(feld);
    db::Cursor& k = bom_->kopf();
    if (name.startsWith(QLatin1String("st2_"))) {
        if (haken.contains(name))
            k.setValue(name, Value(haken.value(name)->isChecked()));
        else if (name == n(K::st2_nbearb))
            k.setValue(name, Value(bearbeiterListe->currentData().toLongLong()));
        else if (name == n(K::st2_ddatum))
            k.setValue(name, Value(QDate::fromString(boxen.value(name)->text().trimmed(), QStringLiteral("dd.MM.yyyy"))));
        else if (name == n(K::st2_nmenge))
            k.setValue(name, Value(auslesen(boxen.value(name)->text()).truncated().toInt64().value_or(0)));
        else
            k.setValue(name, Value(boxen.value(name)->text()));
        return;
    }
    if (name.startsWith(QLatin1String("auf_"))) {
        if (bom_->naufid() > 0 && !bom_->auftrag().eof())
            bom_->auftrag().setValue(name, Value(haken.value(name)->isChecked()));
        return;
    }
    db::Cursor& z = bom_->zeilen();
    if (z.eof() || aktuelleZeile() == 0 || !bom_->aufZeile(aktuelleZeile()))
        return;
    const qint64 zeile = aktuelleZeile();
    if (haken.contains(name)) {
        z.setValue(name, Value(haken.value(name)->isChecked()));
    } else if (name == n(S::stu_neinid2)) {
        z.setValue(name, Value(einheitListe->currentData().toLongLong()));
    } else if (name == n(S::stu_ndispid)) {
        z.setValue(name, Value(dispoListe->currentData().toLongLong()));
    } else if (name == n(S::stu_nzeugnis)) {
        bom_->zeugnisGewaehlt(zeugnisListe->currentData().toLongLong(), zeugnisListe->currentData().toLongLong() > 0 ? zeugnisListe->currentText() : QString());
    } else if (name == n(S::stu_cfert)) {
        const QString text = boxen.value(name)->text().trimmed();
        if (text == z.value(name).toString().trimmed())
            return;
        z.setValue(name, Value(text));
        fertigungsauftraegeVerknuepfen(*bom_, zeile, text);
        rasterNeu();
        return;
    } else {
        QLineEdit* b = boxen.value(name);
        const bool zahlfeld = z.value(name).type() == db::FieldType::Numeric || z.value(name).type() == db::FieldType::Integer;
        const Value neu = zahlfeld ? Value(auslesen(b->text())) : Value(b->text());
        const bool geaendert = !(neu == z.value(name));
        z.setValue(name, neu);
        if (name == n(S::stu_cpos))
            bom_->positionstextGeaendert();
        else if (geaendert && (name == n(S::stu_nhoch) || name == n(S::stu_nbreit) || name == n(S::stu_ndick)))
            bom_->masseGeaendert();
        else if (name == n(S::stu_nmenge)) {
            if (geaendert)
                bom_->masseGeaendert();
            bom_->zeilenSpeichern();
        } else if (name == n(S::stu_ngew) || name == n(S::stu_nek))
            bom_->kalkulieren();
    }
    // The grid is redrawn from the buffer, without a rebuild of its states.
    const Raster frisch = rasterBauen(*bom_, ansicht_, codes_, false);
    for (Rasterzeile& alt : raster_.zeilen)
        for (const Rasterzeile& f : frisch.zeilen)
            if (f.stu_nid == alt.stu_nid && f.stu_nid == zeile) {
                Rasterzeile neu = f;
                neu.mb = alt.mb, neu.pa = alt.pa, neu.bs = alt.bs, neu.ba = alt.ba, neu.bf = alt.bf, neu.fertig = alt.fertig;
                neu.stu_lerledigt = alt.stu_lerledigt, neu.lieferdatum = alt.lieferdatum, neu.bestelldatum = alt.bestelldatum;
                alt = neu;
            }
    raster_.gesamtsumme = frisch.gesamtsumme;
    zeigt_ = true;
    const int r = grid->currentRow();
    if (r >= 0 && r < int(raster_.zeilen.size())) {
        const Rasterzeile& e = raster_.zeilen[std::size_t(r)];
        const std::pair<int, QString> zellen[] = {{8, e.pos}, {9, zahl(e.menge.normalized())}, {10, e.artikel}, {11, e.abmessungen}, {12, e.dispo},
                                                 {13, e.werkstoff}, {14, e.din}, {15, e.zeugnis}, {16, e.notiz}, {17, e.bearbeitungen},
                                                 {18, e.fertauftrag}, {19, zahl(e.gesamtgewicht)}};
        for (const auto& [c, t] : zellen)
            if (QTableWidgetItem* item = grid->item(r, c))
                item->setText(t);
        if (QTableWidgetItem* item = grid->item(r, kGebr)) {
            item->setFlags(e.dispo == kDispoBrennen ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
            if (e.dispo == kDispoBrennen)
                item->setCheckState(e.gebrannt ? Qt::Checked : Qt::Unchecked);
            else
                item->setData(Qt::CheckStateRole, QVariant());
        }
    }
    zeigt_ = false;
    zeigen();
}

void StuecklisteForm::artikelVerlassen() {
    if (zeigt_ || aktuelleZeile() == 0 || !bom_->aufZeile(aktuelleZeile()))
        return;
    db::Cursor& z = bom_->zeilen();
    const QString text = boxen.value(n(S::stu_cartbez))->text().trimmed();
    const qint64 art = artikel_.value(text, 0);
    if (art > 0 && art == z.value(n(S::stu_nuartid)).toInt())
        return;
    z.setValue(n(S::stu_cartbez), Value(text.left(50)));
    if (art > 0)
        bom_->artikelGewaehlt(art);
    else
        z.setValue(n(S::stu_nuartid), Value(qint64(0)));
    feldGeaendert(S::stu_cpos);  // redraws the row
}

void StuecklisteForm::hinzufuegen() {
    rasterNeu(bom_->zeileHinzufuegen());
    boxen.value(n(S::stu_cpos))->setFocus();
}

void StuecklisteForm::loeschen() {
    using Ty = db::FieldType;
    db::Cursor& c = session().createCursor(QStringLiteral("curloeschen"), {{QStringLiteral("auswahl"), Ty::Logical, 1, 0, {}, {}},
                                                                         {QStringLiteral("pos"), Ty::Character, 20, 0, {}, {}},
                                                                         {QStringLiteral("artikel"), Ty::Character, 80, 0, {}, {}},
                                                                         {QStringLiteral("länge"), Ty::Numeric, 10, 2, {}, {}},
                                                                         {QStringLiteral("breite"), Ty::Numeric, 10, 2, {}, {}},
                                                                         {QStringLiteral("stärke"), Ty::Numeric, 10, 2, {}, {}},
                                                                         {QStringLiteral("menge"), Ty::Numeric, 10, 3, {}, {}},
                                                                         {QStringLiteral("intern_id"), Ty::Integer, 4, 0, {}, {}}});
    for (const Rasterzeile& z : raster_.zeilen) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), Value(z.stu_nid == aktuelleZeile()));
        c.setValue(QStringLiteral("pos"), Value(z.pos));
        c.setValue(QStringLiteral("artikel"), Value(z.artikel.left(80)));
        c.setValue(QStringLiteral("länge"), Value(z.laenge));
        c.setValue(QStringLiteral("breite"), Value(z.breite));
        c.setValue(QStringLiteral("stärke"), Value(z.staerke));
        c.setValue(QStringLiteral("menge"), Value(z.menge));
        c.setValue(QStringLiteral("intern_id"), Value(z.stu_nid));
    }
    // The pick list reads `curauswahl`: the delete list is shown through it.
    db::Cursor& liste = session().createCursor(QStringLiteral("curauswahl"), c.fields());
    for (int r = 0; r < c.rowCount(); ++r) {
        liste.append();
        for (int f = 0; f < c.fieldCount(); ++f)
            liste.setValue(liste.position(), f, c.value(r, f));
    }
    if (!auswaehlen || !auswaehlen(session()))
        return;
    std::vector<qint64> ids;
    for (int r = 0; r < liste.rowCount(); ++r)
        if (liste.value(r, 0).toBool())
            ids.push_back(liste.value(r, liste.fieldIndex(QStringLiteral("intern_id"))).toInt());
    bom_->zeilenLoeschen(ids);
    rasterNeu();
}

void StuecklisteForm::kopieren() {
    if (aktuelleZeile() == 0)
        return;
    bom_->zeileKopieren(aktuelleZeile());
    rasterNeu(bom_->zeilen().eof() ? 0 : bom_->zeilen().id());
}

void StuecklisteForm::aendern() {
    const qint64 zeile = aktuelleZeile();
    if (zeile == 0 || !saveall())
        return;
    nav::openEntryForm({QStringLiteral("sollzeiten"), {0, zeile, bom_->nid()}, true});
    if (bom_->aufZeile(zeile)) {
        bom_->bearbeitungenAusSollzeiten();
        feldGeaendert(S::stu_cpos);
    }
}

void StuecklisteForm::erstellenGeklickt(int nstatus) {
    const std::optional<Erstellt> e = erstellen(*bom_, nstatus, raster_.zeilen, {auswaehlen, anhaenge});
    saveall();
    rasterNeu();
    if (e)
        nav::openEntryForm({e->einkauf ? QStringLiteral("bestell") : QStringLiteral("auftrag"), {e->belegId}});
}

void StuecklisteForm::fertigungsauftrag() {
    const qint64 zeile = aktuelleZeile();
    if (zeile == 0 || !saveall())
        return;
    // The line's production orders to choose from ("Neu" answers 0, cancel -1); none: a new one.
    qint64 far = 0;
    if (!fertigungsauftraegeDerZeile(*bom_, zeile).empty()) {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("ufauftrag"), {{QStringLiteral("stuid"), zeile}}, antwort))
            return;
        far = antwort.value(QStringLiteral("nauftrag")).toLongLong();
        if (far < 0)
            return;
    }
    if (far == 0) {
        const std::optional<NeuerFertigungsauftrag> neu = fertigungsauftragAnlegen(*bom_, zeile);
        if (!neu)
            return;
        far = neu->id;
        saveall();
        rasterNeu();
    }
    nav::openEntryForm({QStringLiteral("fertauftrag"), {far}});
}

void StuecklisteForm::referenzSuchen() {
    const qint64 zeile = aktuelleZeile();
    if (zeile == 0)
        return;
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 12}}, antwort))
        return;
    const qint64 pos = antwort.value(QStringLiteral("npos")).toLongLong();
    if (pos <= 0 || !bom_->aufZeile(zeile))
        return;
    bom_->zeilen().setValue(n(S::stu_nbdtid), Value(pos));
    bom_->zeilen().setValue(n(S::stu_lbeskz), Value(true));
    zeigeReferenz();
}

void StuecklisteForm::referenzOeffnen() {
    if (aktuelleZeile() == 0 || !bom_->aufZeile(aktuelleZeile()))
        return;
    if (const qint64 bdt = bom_->zeilen().value(n(S::stu_nbdtid)).toInt(); bdt > 0)
        nav::openEntryForm({QStringLiteral("position2"), {bdt}, true});
}

void StuecklisteForm::preisvergleich() {
    const qint64 zeile = aktuelleZeile();
    if (zeile == 0 || !bom_->aufZeile(zeile))
        return;
    nav::openEntryForm({QStringLiteral("preisvgl"),
                        {zeile, bom_->zeilen().value(n(S::stu_nbdtid)).toInt(), QVariant::fromValue(static_cast<void*>(&session()))}, true});
}

bool StuecklisteForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (auto* b = qobject_cast<QLineEdit*>(watched); b && (taste == Qt::Key_Up || taste == Qt::Key_Down)) {
            changerow(b, taste == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return ui::StandardForm2::eventFilter(watched, event);
}

void StuecklisteForm::changerow(QLineEdit* box, int richtung) {
    emit box->editingFinished();
    const int ziel = grid->currentRow() + richtung;
    if (ziel < 0 || ziel >= grid->rowCount())
        return;
    grid->setCurrentCell(ziel, grid->currentColumn());
    box->setFocus();
}

void StuecklisteForm::langtext(const char* feld) {
    const qint64 zeile = aktuelleZeile();
    if (zeile == 0 || !bom_->aufZeile(zeile))
        return;
    db::Cursor& z = bom_->zeilen();
    QString text = z.value(n(feld)).toString();
    // An empty long text starts from the short one it details.
    if (text.trimmed().isEmpty() && n(feld) == n(S::stu_martbez))
        text = z.value(n(S::stu_cartbez)).toString().trimmed();
    if (text.trimmed().isEmpty() && n(feld) == n(S::stu_mtext))
        text = z.value(n(S::stu_czeugnis)).toString().trimmed();
    bool ok = false;
    const QString neu = QInputDialog::getMultiLineText(this, QStringLiteral("Langtext bearbeiten"), QString(), text, &ok);
    if (!ok)
        return;
    z.setValue(n(feld), Value::memo(neu));
    feldGeaendert(S::stu_cpos);  // redraws the row and the form
}

bool StuecklisteForm::beforeSave() {
    // The box being edited hands its value over before the commit.
    if (QWidget* f = focusWidget())
        if (auto* b = qobject_cast<QLineEdit*>(f))
            emit b->editingFinished();
    if (bom_->aufZeile(aktuelleZeile()) && sonstiges->toPlainText() != bom_->zeilen().value(n(S::stu_mbem)).toString())
        bom_->zeilen().setValue(n(S::stu_mbem), Value::memo(sonstiges->toPlainText()));
    return true;
}

}  // namespace mivo::purchase::orderbom

#include "articles/forms/ArtikelSeitenrahmen.h"

#include "articles/forms/ArtikelOrdnerSeite.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/LagerSeite.h"
#include "articles/forms/MessmittelSeite.h"
#include "articles/forms/UmsatzSeite.h"
#include "articles/forms/VpeSeite.h"
#include "articles/forms/VertriebstextSeite.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::articles {

namespace {

struct Entwurf {
    const char* caption;
    const char* name;
};

// Tab order; the page names are those of the design.
const Entwurf kSeiten[] = {
    {"Beschreibung", "Page1"},    {"Vertriebstext", "Page14"},    {"Kategorien", "Page2"},
    {"Stückliste", "Page4"},      {"Lohnkosten", "Page3"},        {"Lieferanten", "Page5"},
    {"Kalkulation", "Page6"},     {"Maschinendaten", "Page7"},    {"Laserkalkulation", "Page8"},
    {"Bemerkungen", "Page10"},    {"Anhänge", "Page9"},           {"Artikel-Ordner", "Page11"},
    {"Parameter", "Page12"},      {"Tech. Daten", "Page13"},      {"Zusatzfelder", "Page15"},
    {"Staffelpreise", "Page16"},  {"Umsätze", "Page17"},          {"Texte", "texte"},
    {"Zubehör", "Page19"},        {"Bilder", "Page20"},           {"VPE", "Page21"},
    {"Messmittel", "Page22"},     {"Lager", "Page23"},
};

bool einstellung(const char* key) {
    return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1";
}

// The container class of a page of a later subsystem; empty for the form's own pages.
QString containerKlasse(const QString& caption) {
    if (caption == u"Stückliste")
        return einstellung("Stueck_baum") ? QStringLiteral("stueckliste_b") : QStringLiteral("stueckliste");
    if (caption == u"Lohnkosten")
        return einstellung("vorgabezeit_neu") ? QStringLiteral("vorgabezeiten2") : QStringLiteral("vorgabezeiten");
    static const QHash<QString, QString> klassen = {
        {QStringLiteral("Lieferanten"), QStringLiteral("lieferanten")},
        {QStringLiteral("Kalkulation"), QStringLiteral("kalkulation2")},
        {QStringLiteral("Maschinendaten"), QStringLiteral("maschinen")},
        {QStringLiteral("Laserkalkulation"), QStringLiteral("laserkalk2")},
        {QStringLiteral("Parameter"), QStringLiteral("parameter")},
        {QStringLiteral("Tech. Daten"), QStringLiteral("zusatzfelder")},
        {QStringLiteral("Zusatzfelder"), QStringLiteral("zusatzfelder")},
        {QStringLiteral("Staffelpreise"), QStringLiteral("staffelpreise")},
        {QStringLiteral("Zubehör"), QStringLiteral("zubehoer")},
        {QStringLiteral("Bilder"), QStringLiteral("bilder")},
    };
    return klassen.value(caption);
}

}  // namespace

QStringList ArtikelSeitenrahmen::alleSeiten() {
    QStringList alle;
    for (const Entwurf& e : kSeiten)
        alle << QString::fromUtf8(e.caption);
    return alle;
}

ArtikelSeitenrahmen::ArtikelSeitenrahmen(const ArtikelSeitenKontext& kontext, ui::RightsCheck rechte, QWidget* parent)
    : BasePageFrame(parent), kontext_(kontext), rechte_(std::move(rechte)) {
    setObjectName(QStringLiteral("Basepageframe1"));
    tabBar()->hide();
    kopf_ = new QWidget;
    kopf_->setObjectName(QStringLiteral("Seitenwahl"));
    auto* reihen = new QVBoxLayout(kopf_);
    reihen->setContentsMargins(0, 0, 0, 0);
    reihen->setSpacing(1);
    knoepfe_ = new QButtonGroup(kopf_);
    knoepfe_->setExclusive(true);
    QHBoxLayout* reihe = nullptr;
    constexpr int kJeReihe = 8;
    seiten_.reserve(std::size(kSeiten));
    for (const Entwurf& e : kSeiten) {
        Seite s;
        s.caption = QString::fromUtf8(e.caption);
        s.name = QString::fromUtf8(e.name);
        s.tab = new QWidget(this);
        s.tab->setObjectName(s.name);
        auto* l = new QVBoxLayout(s.tab);
        l->setContentsMargins(2, 2, 2, 2);
        s.sperrt = s.caption == u"Lohnkosten" || s.caption == u"Stückliste" || s.caption == u"Kalkulation";
        addTab(s.tab, s.caption);
        if (seiten_.size() % kJeReihe == 0) {
            reihe = new QHBoxLayout;
            reihe->setSpacing(1);
            reihen->addLayout(reihe);
        }
        auto* k = new QToolButton(kopf_);
        k->setText(s.caption);
        k->setCheckable(true);
        k->setAutoRaise(false);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        k->setStyleSheet(QStringLiteral("QToolButton:checked { background: #cfe3ff; }"));
        knoepfe_->addButton(k);
        reihe->addWidget(k);
        QWidget* tab = s.tab;
        connect(k, &QToolButton::clicked, this, [this, tab] { setCurrentWidget(tab); });
        s.knopf = k;
        seiten_.push_back(s);
    }
    reihe->addStretch(0);
    // The first activation arrives as pageFirstShown, before currentChanged of the same switch.
    connect(this, &ui::BasePageFrame::pageFirstShown, this, [this](int i) {
        aktivieren(i);
        geradeAktiviert_ = i;
    });
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (Seite* s = seiteAn(i); s && s->knopf)
            s->knopf->setChecked(true);
        if (geradeAktiviert_ == i)
            geradeAktiviert_ = -1;
        else if (isVisible())
            aktivieren(i);
    });
    seiten_.front().knopf->setChecked(true);
}

ArtikelSeitenrahmen::~ArtikelSeitenrahmen() {
    if (kopf_ && !kopf_->parent())  // never placed by a form
        delete kopf_.data();
}

QAbstractButton* ArtikelSeitenrahmen::knopf(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->knopf : nullptr;
}

ArtikelSeitenrahmen::Seite* ArtikelSeitenrahmen::seite(const QString& caption) {
    for (Seite& s : seiten_)
        if (s.caption == caption && s.tab)
            return &s;
    return nullptr;
}

const ArtikelSeitenrahmen::Seite* ArtikelSeitenrahmen::seite(const QString& caption) const {
    return const_cast<ArtikelSeitenrahmen*>(this)->seite(caption);
}

ArtikelSeitenrahmen::Seite* ArtikelSeitenrahmen::seiteAn(int i) {
    QWidget* w = widget(i);
    for (Seite& s : seiten_)
        if (w && s.tab == w)
            return &s;
    return nullptr;
}

void ArtikelSeitenrahmen::seitenEntfernen(const QStringList& captions) {
    for (const QString& c : captions)
        if (Seite* s = seite(c)) {
            if (aktiv_ == s)
                aktiv_ = nullptr;
            removeTab(indexOf(s->tab));
            s->tab->deleteLater();
            s->tab = nullptr;
            knoepfe_->removeButton(s->knopf);
            delete s->knopf;
            s->knopf = nullptr;
            s->inhalt = nullptr;
        }
}

QStringList ArtikelSeitenrahmen::seiten() const {
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << tabText(i);
    return l;
}

int ArtikelSeitenrahmen::index(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? indexOf(s->tab) : -1;
}

bool ArtikelSeitenrahmen::zeigen(const QString& caption) {
    const int i = index(caption);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

ArtikelSeite* ArtikelSeitenrahmen::aufbauen(const QString& caption) {
    Seite* s = seite(caption);
    if (!s)
        return nullptr;
    if (!s->inhalt)
        bauen(*s)->aktivieren(true);
    return s->inhalt;
}

ArtikelSeite* ArtikelSeitenrahmen::inhalt(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->inhalt : nullptr;
}

int ArtikelSeitenrahmen::aufgebaut(const QString& caption) const {
    for (const Seite& s : seiten_)
        if (s.caption == caption)
            return s.aufgebaut;
    return 0;
}

ArtikelSeite* ArtikelSeitenrahmen::bauen(Seite& s) {
    const QString& c = s.caption;
    ArtikelSeite* inhalt = nullptr;
    if (c == u"Beschreibung")
        inhalt = new BeschreibungSeite(kontext_, s.tab);
    else if (c == u"Vertriebstext")
        inhalt = new VertriebstextSeite(kontext_, s.tab);
    else if (c == u"Kategorien")
        inhalt = new KategorienSeite(kontext_, rechte_, s.tab);
    else if (c == u"Bemerkungen") {
        auto* b = new BemerkungenSeite(kontext_, s.tab);
        connect(b, &BemerkungenSeite::bemerkungGeaendert, this, [this] { bemerkungMarkieren(); });
        inhalt = b;
    } else if (c == u"Anhänge")
        inhalt = new AnhaengeSeite(kontext_, s.tab);
    else if (c == u"Artikel-Ordner")
        inhalt = new ArtikelOrdnerSeite(kontext_, s.tab);
    else if (c == u"Texte")
        inhalt = new TexteSeite(kontext_, s.tab);
    else if (c == u"Umsätze")
        inhalt = new UmsatzSeite(kontext_, s.tab);
    else if (c == u"VPE")
        inhalt = new VpeSeite(kontext_, s.tab);
    else if (c == u"Messmittel")
        inhalt = new MessmittelSeite(kontext_, s.tab);
    else if (c == u"Lager")
        inhalt = new LagerSeite(kontext_, s.tab);
    else {
        if (c == u"Kalkulation")
            kalkparaAnlegen(kontext_);
        inhalt = new ContainerSeite(kontext_, c, containerKlasse(c), s.tab);
    }
    s.tab->layout()->addWidget(inhalt);
    inhalt->show();  // a child added to a shown page would wait for the event loop
    // Controls built after the form's init follow its read-only state.
    if (kontext_.form.lreadonly())
        ui::reinitReadOnly(inhalt, true);
    s.inhalt = inhalt;
    ++s.aufgebaut;
    return inhalt;
}

void ArtikelSeitenrahmen::lesesperre(bool an) {
    frame::appContext().nav.lreadonly = an ? (kontext_.lsperre || kontext_.form.lreadonly()) : kontext_.form.lreadonly();
}

void ArtikelSeitenrahmen::aktivieren(int i) {
    Seite* s = seiteAn(i);
    if (aktiv_ && aktiv_ != s) {
        if (aktiv_->inhalt)
            aktiv_->inhalt->verlassen();
        if (aktiv_->sperrt)
            lesesperre(false);
    }
    aktiv_ = s;
    if (!s)
        return;
    if (s->sperrt)
        lesesperre(true);
    const bool erstes = !s->inhalt;
    ArtikelSeite* inhalt = erstes ? bauen(*s) : s->inhalt;
    inhalt->aktivieren(erstes);
}

void ArtikelSeitenrahmen::auffrischen() {
    for (Seite& s : seiten_)
        if (s.inhalt)
            s.inhalt->auffrischen();
    bemerkungMarkieren();
}

void ArtikelSeitenrahmen::bemerkungMarkieren() {
    const int i = index(QStringLiteral("Bemerkungen"));
    if (i < 0)
        return;
    db::Cursor* a = kontext_.artikel(false);
    const bool hat = a && !a->value(QString::fromUtf8(fields::artikel::art_mbem)).toString().trimmed().isEmpty();
    bemerkungRot_ = hat;
    tabBar()->setTabTextColor(i, hat ? QColor(Qt::red) : QColor(Qt::black));
    seite(QStringLiteral("Bemerkungen"))->knopf->setStyleSheet(
        hat ? QStringLiteral("QToolButton { color: red; font-weight: bold; } QToolButton:checked { background: #cfe3ff; }")
            : QStringLiteral("QToolButton:checked { background: #cfe3ff; }"));
}

}  // namespace mivo::articles

/*
 * Holds the article form's pages behind rows of buttons and builds each content only when it is
 * needed. The constructor makes an empty tab and a button for each page that was not removed; the
 * first visit reaches aktivieren through pageFirstShown, later visits through currentChanged. From
 * there the page helper seiten_ calls back into bauen, which picks the class by caption. Switching
 * also raises or lowers the application's read-only flag for pages that need it. Captions are the
 * keys throughout, so the texts in kSeiten, containerKlasse, sperrt and bauen must agree to the
 * letter.
 */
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

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::articles {

namespace {

// Both texts are UTF-8 bytes and go through fromUtf8 wherever they are used; read as Latin-1,
// "Stückliste" would no longer match the comparisons below.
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
    // Only "1" switches a setting on; a missing setting, "0" or any other text is off.
    return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1";
}

// The container class of a page of a later subsystem; empty for the form's own pages.
QString containerKlasse(const QString& caption) {
    // The setting is read when the page is built, so changing it does not alter a page that is
    // already there.
    if (caption == u"Stückliste")
        return einstellung("Stueck_baum") ? QStringLiteral("stueckliste_b") : QStringLiteral("stueckliste");
    if (caption == u"Lohnkosten")
        return einstellung("vorgabezeit_neu") ? QStringLiteral("vorgabezeiten2") : QStringLiteral("vorgabezeiten");
    // "Tech. Daten" and "Zusatzfelder" share one class name; the caption handed to ContainerSeite
    // is what tells the two pages apart.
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

// The pages that raise the global read-only flag for a locked article while they are active.
bool sperrt(const QString& caption) {
    return caption == u"Lohnkosten" || caption == u"Stückliste" || caption == u"Kalkulation";
}

}  // namespace

QStringList ArtikelSeitenrahmen::alleSeiten() {
    QStringList alle;
    for (const Entwurf& e : kSeiten)
        alle << QString::fromUtf8(e.caption);
    return alle;
}

// The pages are given kontext_ by reference and keep it, so the frame's member has to outlive
// them.
ArtikelSeitenrahmen::ArtikelSeitenrahmen(const ArtikelSeitenKontext& kontext, ui::RightsCheck rechte, QWidget* parent)
    : BasePageFrame(parent), kontext_(kontext), rechte_(std::move(rechte)),
      seiten_(*this, kontext_.form, [this](ui::LazyPages::Seite& s) { return bauen(s); }) {
    setObjectName(QStringLiteral("Basepageframe1"));
    auto* reihen = new QVBoxLayout(seiten_.kopf());
    reihen->setContentsMargins(0, 0, 0, 0);
    reihen->setSpacing(1);
    QHBoxLayout* reihe = nullptr;
    constexpr int kJeReihe = 8;
    // The pages the opening removes are not made; the rows stay as with every page.
    seitenSammeln([&] {
        for (std::size_t i = 0; i < std::size(kSeiten); ++i) {
            // i is the place in kSeiten, not the number of pages made. The 23 entries give rows of
            // 8, 8 and 7; without "Kategorien" the first row has seven buttons and
            // "Laserkalkulation" still begins the second.
            if (i % kJeReihe == 0) {
                reihe = new QHBoxLayout;
                reihe->setSpacing(1);
                reihen->addLayout(reihe);
            }
            const QString caption = QString::fromUtf8(kSeiten[i].caption);
            // Skipped only after the row was started, so a removed page at the beginning of a row
            // does not cost the row.
            if (kontext_.entfernteSeiten.contains(caption))
                continue;
            auto* tab = new QWidget(this);
            tab->setObjectName(QString::fromUtf8(kSeiten[i].name));
            auto* l = new QVBoxLayout(tab);
            l->setContentsMargins(2, 2, 2, 2);
            reihe->addWidget(seiten_.hinzufuegen(caption, tab).knopf);
        }
    });
    // The user switches by the buttons, whose rows stand in for the tab bar.
    tabBar()->hide();
    reihe->addStretch(0);
    // The first activation arrives as pageFirstShown, before currentChanged of the same switch.
    connect(this, &ui::BasePageFrame::pageFirstShown, this, [this](int i) {
        aktivieren(i);
        geradeAktiviert_ = i;
    });
    // geradeAktiviert_ keeps a first visit from activating twice: on page 3, pageFirstShown
    // activates and stores 3, then currentChanged finds 3 and only resets the mark to -1. On the
    // next visit currentChanged comes alone and activates.
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        hoeheNachSeite(i);
        // Keeps the buttons in step when the page is changed from code rather than by a click.
        if (ui::LazyPages::Seite* s = seiten_.seiteAn(i); s && s->knopf)
            s->knopf->setChecked(true);
        if (geradeAktiviert_ == i)
            geradeAktiviert_ = -1;
        else if (isVisible())
            aktivieren(i);
    });
    // The pages were added before the signals above were connected, so the first button and the
    // height are set by hand. At least one page must have survived the removals, as front() needs
    // an element.
    seiten_.alle().front().knopf->setChecked(true);
    hoeheNachSeite(currentIndex());
}

// Only the page shown counts for the frame's height: the tallest page would otherwise hold every
// page that high, and on a low screen push a short page's lower part, its own scrolling panels
// included, below the window.
void ArtikelSeitenrahmen::hoeheNachSeite(int aktiv) {
    for (int i = 0; i < count(); ++i) {
        QSizePolicy p = widget(i)->sizePolicy();
        p.setVerticalPolicy(i == aktiv ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        widget(i)->setSizePolicy(p);
    }
}

// Once a form has placed the button rows, their parent widget deletes them; deleting them here as
// well would free them twice.
ArtikelSeitenrahmen::~ArtikelSeitenrahmen() {
    if (QWidget* k = seiten_.kopf(); k && !k->parent())  // never placed by a form
        delete k;
}

QAbstractButton* ArtikelSeitenrahmen::knopf(const QString& caption) const { return seiten_.knopf(caption); }

void ArtikelSeitenrahmen::seitenEntfernen(const QStringList& captions) {
    // Captions without a page are passed over, so a page may be named here that was never made.
    // deleteLater lets running event handlers of the page finish first.
    for (const QString& c : captions)
        if (ui::LazyPages::Seite* s = seiten_.seite(c))
            seiten_.entfernen(*s)->deleteLater();
}

QStringList ArtikelSeitenrahmen::seiten() const { return seiten_.seiten(); }

int ArtikelSeitenrahmen::index(const QString& caption) const { return seiten_.index(caption); }

bool ArtikelSeitenrahmen::zeigen(const QString& caption) { return seiten_.zeigen(caption); }

// Gives access to a page's content without showing the page. A content built here gets its first
// activation directly, without a page switch and so without touching the read-only flag; one that
// exists is returned as it is.
ArtikelSeite* ArtikelSeitenrahmen::aufbauen(const QString& caption) {
    ui::LazyPages::Seite* s = seiten_.seite(caption);
    if (!s)
        return nullptr;
    if (!s->inhalt)
        seiten_.bauen(*s)->aktivieren(true);
    return static_cast<ArtikelSeite*>(s->inhalt);
}

// Every content the frame builds is an article page.
ArtikelSeite* ArtikelSeitenrahmen::inhalt(const QString& caption) const {
    return static_cast<ArtikelSeite*>(seiten_.inhalt(caption));
}

int ArtikelSeitenrahmen::aufgebaut(const QString& caption) const { return seiten_.aufgebaut(caption); }

// Creates the content only; activating it is left to the caller. A caption with neither a branch
// here nor an entry in containerKlasse ends up in a ContainerSeite with an empty class name.
ArtikelSeite* ArtikelSeitenrahmen::bauen(ui::LazyPages::Seite& s) {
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
        // Connected here because the mark belongs to the frame's button, which the page does not
        // know.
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
        // The parameter row has to exist before the costing container is built on it; an article
        // that has one already keeps it.
        if (c == u"Kalkulation")
            kalkparaAnlegen(kontext_);
        inhalt = new ContainerSeite(kontext_, c, containerKlasse(c), s.tab);
    }
    return inhalt;
}

// Raising adds the article's lock to the form's own state; lowering returns to the form's state
// instead of plain false. For a locked article in an editable form the flag is true on
// "Kalkulation" and false after leaving it; in a read-only form it is true both times.
void ArtikelSeitenrahmen::lesesperre(bool an) {
    frame::appContext().nav.lreadonly = an ? (kontext_.lsperre || kontext_.form.lreadonly()) : kontext_.form.lreadonly();
}

void ArtikelSeitenrahmen::aktivieren(int i) {
    ui::LazyPages::Seite* s = seiten_.seiteAn(i);
    // The page being left lowers the flag before the new one raises it. Going from "Stückliste" to
    // "Kalkulation" therefore ends with the flag raised; the other way round it would be cleared.
    // This also happens when there is no new page.
    if (const ui::LazyPages::Seite* vorher = seiten_.wechseln(s); vorher && sperrt(vorher->caption))
        lesesperre(false);
    if (!s)
        return;
    // Raised before the activation, so that a page built or refreshed by it already sees the flag.
    if (sperrt(s->caption))
        lesesperre(true);
    seiten_.aktivieren(*s);
}

void ArtikelSeitenrahmen::auffrischen() {
    seiten_.auffrischen();
    // The mark is renewed here because it is taken from the record and has to be right even if the
    // remarks page was never opened.
    bemerkungMarkieren();
}

// Marks the page when the remark holds more than blanks. It reads the buffer, so text not yet
// saved counts, and emptying the remark takes the mark away again.
void ArtikelSeitenrahmen::bemerkungMarkieren() {
    const int i = index(QStringLiteral("Bemerkungen"));
    // The opening may have removed the page; then there is nothing to mark.
    if (i < 0)
        return;
    // Without the message, since this also runs while the user types; a missing article simply
    // counts as one without a remark.
    db::Cursor* a = kontext_.artikel(false);
    const bool hat = a && !a->value(QString::fromUtf8(fields::artikel::art_mbem)).toString().trimmed().isEmpty();
    bemerkungRot_ = hat;
    // The colour is set only when it differs, so typing further text into a filled remark does not
    // touch the tab bar.
    if (const QColor farbe = hat ? QColor(Qt::red) : QColor(Qt::black); tabBar()->tabTextColor(i) != farbe)
        tabBar()->setTabTextColor(i, farbe);
    seiten_.beschriftung(QStringLiteral("Bemerkungen"), hat ? QColor(Qt::red) : QColor(), hat);
}

}  // namespace mivo::articles

/*
 * Builds the address form's tabbed frame and fills its pages lazily. The constructor creates an
 * empty page for each AdrSeite and gives only the Adressdaten page its content at once; the others
 * get theirs from bauen() when aktiviert() first reaches them. Content stays cached in inhalte_ by
 * page number, so later visits only refresh it. Other code can put its own builder into a shared
 * register, which bauen() asks before its built-in choice. Tabs are identified by the "adrseite"
 * property on the page widget, since tab indexes shift when a page is removed.
 */
#include "masters/forms/AdressSeitenrahmen.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/AdresseFormStand.h"
#include "masters/AdresseKleinmethoden.h"
#include "masters/forms/AdrAktivitaeten.h"
#include "masters/forms/AdrAnschriften.h"
#include "masters/forms/AdrDokumente.h"
#include "masters/forms/AdrFlexZusatz.h"
#include "masters/forms/AdrFtp.h"
#include "masters/forms/AdrHistorie.h"
#include "masters/forms/AdrKleineSeiten.h"
#include "masters/forms/AdrKonditionen.h"
#include "masters/forms/AdrReklamationen.h"
#include "masters/forms/AdrZusatzfelder.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/AdressSeite.h"
#include "masters/forms/Subadressen.h"
#include "masters/forms/WichtigeHinweise.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/Binder.h"
#include "ui/base/RowTabBar.h"

#include <QLabel>
#include <QSet>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

namespace mivo::masters {

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// A function-local static is created on first use, so a builder may be registered even during
// static initialisation of another source file, whatever the order.
QHash<int, AdrSeitenBauer>& bauerRegister() {
    static QHash<int, AdrSeitenBauer> r;
    return r;
}

// The first page: the address's own controls and the list of its contacts or branches.
QWidget* adressdatenBauen(ui::StandardForm2& form, AdresseFormStand& stand, QWidget* parent) {
    // The callbacks below hold the session and the form state by reference, so both must outlive
    // this page. They are set before aktualisieren() so that they are already in place when it
    // first runs.
    auto* seite = new AdressSeite(form, stand, parent);
    seite->setObjectName(QStringLiteral("adressdaten"));
    db::DataSession& session = form.session();
    seite->checkauswahl = [&session, &stand](int n) { return masters::checkauswahl(session, stand, n); };
    seite->combosource = [&session, &stand](int n) { return masters::combosource(session, stand, n); };
    seite->aktualisieren();
    return seite;
}

// Placeholder content for a page that has neither a registered nor a built-in builder; being an
// AdrSeitenInhalt, it is cached and refreshed like the others.
class NichtVerfuegbar : public AdrSeitenInhalt {
public:
    NichtVerfuegbar(const QString& seite, QWidget* parent) : AdrSeitenInhalt(parent) {
        auto* l = new QVBoxLayout(this);
        auto* text = new QLabel(frame::nichtVerfuegbarText(seite, seite + QStringLiteral(" nicht verfügbar")), this);
        text->setObjectName(QStringLiteral("nichtverfuegbar"));
        text->setAlignment(Qt::AlignCenter);
        l->addWidget(text);
    }
};

// The page tabs in rows, single captions in bold (the "Notizen" tab).
class FettReiter : public ui::RowTabBar {
public:
    using ui::RowTabBar::RowTabBar;
    // Changing the set alters both width and look of the tab, hence the geometry update as well as
    // the repaint.
    void setFett(int index, bool fett) {
        if (fett)
            fett_.insert(index);
        else
            fett_.remove(index);
        updateGeometry();
        update();
    }
    bool fett(int index) const { return fett_.contains(index); }

protected:
    QSize tabSizeHint(int index) const override {
        QSize s = ui::RowTabBar::tabSizeHint(index);
        // The base hint is measured with the normal font, so the extra width of the bold text is
        // added, plus 2 pixels. With 40 normal and 44 bold the tab grows by 6. The '&' of the
        // access key is not drawn and must not be measured. An empty hint stays empty.
        if (fett_.contains(index) && !s.isEmpty()) {
            const QString text = QString(tabText(index)).remove(QLatin1Char('&'));
            s.rwidth() += QFontMetrics(tabFont(index)).horizontalAdvance(text) - fontMetrics().horizontalAdvance(text) + 2;
        }
        return s;
    }
    QFont tabFont(int index) const override {
        QFont f = font();
        f.setBold(fett_.contains(index));
        return f;
    }
    // Keeps the bold marks on their tabs when indexes move up. With {2, 5} marked, removing tab 3
    // gives {2, 4}; removing tab 2 gives {4}.
    void tabRemoved(int index) override {
        QSet<int> neu;
        for (int i : fett_)
            if (i != index)
                neu.insert(i > index ? i - 1 : i);
        fett_ = neu;
        ui::RowTabBar::tabRemoved(index);
    }

private:
    QSet<int> fett_;
};

// Pages that leave the important-notes window open.
bool hinweiseBleiben(AdrSeite s) {
    switch (s) {
    case AdrSeite::Stellenbeschreibung: case AdrSeite::Zusatztext: case AdrSeite::Frachtkosten:
    case AdrSeite::Historie: case AdrSeite::FlexZusatz: case AdrSeite::Ftp: case AdrSeite::Liefertermine:
    case AdrSeite::Adressdaten:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A second call for the same page replaces the earlier builder. Content that is already built
// stays in use, because the register is only read when a page is built.
void setAdrSeitenBauer(AdrSeite seite, AdrSeitenBauer bauer) { bauerRegister().insert(int(seite), std::move(bauer)); }

namespace {
// Pages by their tab title; filled when another part registered the page's builder.
const hooks::Declaration kSeiten("masters::adrSeite", [](const QString& titel) {
    // Answers true only for a page with a non-empty registered builder; pages covered solely by
    // the switch in bauen() give false, as does an unknown title.
    for (int s = 1; s <= kAdrSeiten; ++s)
        if (adrSeitenTitel(AdrSeite(s)).compare(titel, Qt::CaseInsensitive) == 0)
            return static_cast<bool>(bauerRegister().value(s));
    return false;
});
}  // namespace

AdressSeitenrahmen::AdressSeitenrahmen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : BasePageFrame(parent), form_(form), stand_(stand) {
    // notizenReiterAuffrischen() casts tabBar() to FettReiter without a check, so this bar must
    // stay in place.
    setTabBarInRows(new FettReiter(this));
    seitenSammeln([this] {
        for (int i = 1; i <= kAdrSeiten; ++i) {
            const AdrSeite s = AdrSeite(i);
            auto* page = new QWidget(this);
            page->setProperty("adrseite", i);
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(4, 4, 4, 4);
            QString titel = adrSeitenTitel(s);
            if (i <= 4)
                titel.prepend(QLatin1Char('&'));  // access key on the first letter
            addTab(page, titel);
            if (s == AdrSeite::Adressdaten)
                layout->addWidget(adressdatenBauen(form_, stand_, page));
        }
    });
    connect(this, &ui::BasePageFrame::pageFirstShown, this, [this](int index) {
        // The first activation of a page, also when the frame is first shown.
        if (!inhalte_.contains(int(seiteBei(index)))) {
            aktiviert(index);
            ersteAktivierung_ = index;
        }
    });
    // Connected after the base's own handler: a page first shown in this change was handled.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // Prevents a double activation: if pageFirstShown has just handled this index, the mark
        // matches and nothing more happens. The exchange comes first so that the mark is cleared
        // even while the frame is hidden.
        if (std::exchange(ersteAktivierung_, -1) != index && isVisible())
            aktiviert(index);
    });
    // Reacts to clicks on the tab that is already current too, where currentChanged stays silent.
    // A click beside the tabs delivers -1, which seiteBei() turns into page 0.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (seiteBei(index) == AdrSeite::Adressdaten)
            form_.wichtigeHinweise();
    });
}

// Returns 0, which is no valid page, for an index without a widget; pages count from 1.
AdrSeite AdressSeitenrahmen::seiteBei(int index) const {
    QWidget* page = widget(index);
    return page ? AdrSeite(page->property("adrseite").toInt()) : AdrSeite(0);
}

int AdressSeitenrahmen::indexVon(AdrSeite seite) const {
    for (int i = 0; i < count(); ++i)
        if (seiteBei(i) == seite)
            return i;
    return -1;
}

void AdressSeitenrahmen::entfernen(AdrSeite seite) {
    const int i = indexVon(seite);
    if (i < 0)
        return;
    // removeTab() does not delete the page, so it is fetched beforehand and deleted afterwards.
    // The cache entry goes as well, since the content is a child of the page and would leave a
    // dangling pointer.
    QWidget* page = widget(i);
    removeTab(i);
    inhalte_.remove(int(seite));
    page->deleteLater();
}

void AdressSeitenrahmen::zeigen(AdrSeite seite) {
    const int i = indexVon(seite);
    if (i >= 0)
        setCurrentIndex(i);
}

// Runs on each activation, first or repeated: closes the notes window where the page requires it,
// builds missing content, then refreshes it.
void AdressSeitenrahmen::aktiviert(int index) {
    const AdrSeite s = seiteBei(index);
    if (int(s) <= 0)
        return;
    if (!hinweiseBleiben(s))
        form_.hinweiseSchliessen();
    // This page's content was made in the constructor and never enters inhalte_. The bound
    // controls are refreshed before the page adapts its layout to them.
    if (s == AdrSeite::Adressdaten) {
        form_.binder().refresh();
        if (auto* seite = widget(index)->findChild<AdressSeite*>()) {
            seite->aktualisieren();
            if (seite->subadressen)
                seite->subadressen->subadressen(0, true);
        }
        return;
    }
    AdrSeitenInhalt* inhalt = inhalte_.value(int(s), nullptr);
    if (!inhalt) {
        inhalt = bauen(s, widget(index));
        inhalte_.insert(int(s), inhalt);
        aufbauten_[int(s)] += 1;
        widget(index)->layout()->addWidget(inhalt);
        // Done once, right after building, so new controls take over the form's current read-only
        // state.
        ui::reinitReadOnly(inhalt, form_.lreadonly());
        inhalt->show();
    }
    auffrischungen_[int(s)] += 1;
    inhalt->auffrischen();
    if (s == AdrSeite::Notizen)
        notizenReiterAuffrischen();
}

AdrSeitenInhalt* AdressSeitenrahmen::bauen(AdrSeite seite, QWidget* page) {
    // A registered builder may return null to decline; the built-in page is then used.
    if (const AdrSeitenBauer bauer = bauerRegister().value(int(seite)))
        if (AdrSeitenInhalt* inhalt = bauer(form_, stand_, page))
            return inhalt;
    switch (seite) {
    case AdrSeite::Anschriften: return new AdrAnschriften(form_, stand_, page);
    case AdrSeite::Kategorie: return new AdrKategorie(form_, stand_, page);
    case AdrSeite::Notizen: return new AdrNotizen(form_, stand_, page);
    case AdrSeite::Konditionen: return new AdrKonditionen(form_, stand_, page);
    case AdrSeite::Zusatzfelder: return new AdrZusatzfelder(form_, stand_, page);
    case AdrSeite::Werbematerial: return new AdrWerbematerial(form_, stand_, page);
    case AdrSeite::Dokumente: return new AdrDokumente(form_, stand_, page);
    case AdrSeite::Reklamationen: return new AdrReklamationen(form_, stand_, page);
    case AdrSeite::Vertreter: return new AdrVertreter(form_, stand_, page);
    case AdrSeite::Stellenbeschreibung: return new AdrStellenbeschreibung(form_, stand_, page);
    case AdrSeite::Zusatztext: return new AdrZusatztext(form_, stand_, page);
    case AdrSeite::Frachtkosten: return new AdrFrachtkosten(form_, stand_, page);
    case AdrSeite::Ftp: return new AdrFtp(form_, stand_, page);
    case AdrSeite::Aktivitaeten: return new AdrAktivitaeten(form_, stand_, page);
    case AdrSeite::Historie: return new AdrHistorie(form_, stand_, page);
    case AdrSeite::FlexZusatz: return new AdrFlexZusatz(form_, stand_, page);
    case AdrSeite::Liefertermine: return new AdrLiefertermine(form_, stand_, page);
    default: return new NichtVerfuegbar(adrSeitenTitel(seite), page);
    }
}

void AdressSeitenrahmen::notizenReiterAuffrischen() {
    const int i = indexVon(AdrSeite::Notizen);
    if (i < 0)
        return;
    // Text in the address's own field is enough, and the notes are then not opened at all. Blanks
    // alone do not count, and without a current address row the field is skipped.
    bool rot = false;
    if (const db::Cursor* a = form_.session().cursor(n(mivo::fields::adresse::kTable)); a && !a->eof() && !a->bof())
        rot = !a->value(n(mivo::fields::adresse::adr_mbem)).toString().trimmed().isEmpty();
    if (!rot) {
        namespace N = mivo::fields::notizen;
        WichtigeHinweise::notizenOeffnen(form_, stand_.nadrid);
        const db::Cursor* c = form_.session().cursor(n(N::kTable));
        // One visible row suffices, so the loop stops there; a missing cursor leaves the tab
        // unmarked.
        for (int r = 0; c && r < c->rowCount() && !rot; ++r)
            rot = c->isVisible(r);
    }
    notizenRot_ = rot;
    tabBar()->setTabTextColor(i, rot ? QColor(128, 0, 0) : QColor(0, 0, 128));
    static_cast<FettReiter*>(tabBar())->setFett(i, rot);
}

}  // namespace mivo::masters

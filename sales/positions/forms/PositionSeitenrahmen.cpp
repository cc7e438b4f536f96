#include "sales/positions/forms/PositionSeitenrahmen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/AuftragFertstufen.h"
#include "sales/positions/forms/SeitenInhalte.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/Zusatzfelder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;

namespace {
const QString kNormal = QStringLiteral("QToolButton:checked { background: #cfe3ff; }");
const QString kRot = QStringLiteral("QToolButton { color: red; font-weight: bold; } QToolButton:checked { background: #cfe3ff; }");

// The container class of a page whose content another subsystem provides.
QString containerKlasse(const QString& caption) {
    static const QHash<QString, QString> klassen = {
        {QStringLiteral("Bestellungen"), QStringLiteral("bestellungen")},
        {QStringLiteral("Nachkalk."), QStringLiteral("nachkalk2")},
        {QStringLiteral("Umsatzplan"), QStringLiteral("auftragplan")},
        {QStringLiteral("8D-Report"), QStringLiteral("reklamation")},
        {QStringLiteral("Oberflächenbehandlung"), QStringLiteral("oberflaechen")},
        {QStringLiteral("Staffelpreise"), QStringLiteral("staffelpreise")},
        {QStringLiteral("Arbeitsschritte"), QStringLiteral("arbeitsschritte")},
        {QStringLiteral("Zeugnis"), QStringLiteral("zeugnis")},
    };
    return klassen.value(caption);
}
}  // namespace

PositionSeitenrahmen::PositionSeitenrahmen(PositionSeitenKontext kontext, QWidget* hauptseite, QWidget* parent)
    : QTabWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Basepageframe1"));
    tabBar()->hide();
    kopf_ = new QWidget;
    kopf_->setObjectName(QStringLiteral("Seitenwahl"));
    auto* reihen = new QGridLayout(kopf_);
    reihen->setContentsMargins(0, 0, 0, 0);
    reihen->setSpacing(1);
    knoepfe_ = new QButtonGroup(kopf_);
    knoepfe_->setExclusive(true);
    const QStringList alle = positionsSeiten();
    seiten_.reserve(std::size_t(alle.size()));
    for (const QString& caption : alle) {
        Seite s;
        s.caption = caption;
        if (seiten_.empty() && hauptseite) {
            s.tab = hauptseite;
        } else {
            s.tab = new QWidget(this);
            auto* l = new QVBoxLayout(s.tab);
            l->setContentsMargins(2, 2, 2, 2);
        }
        s.tab->setObjectName(QStringLiteral("Page%1").arg(seiten_.size() + 1));
        addTab(s.tab, caption);
        auto* k = new QToolButton(kopf_);
        k->setText(caption);
        k->setCheckable(true);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        k->setStyleSheet(kNormal);
        knoepfe_->addButton(k);
        QWidget* tab = s.tab;
        connect(k, &QToolButton::clicked, this, [this, tab] { setCurrentWidget(tab); });
        s.knopf = k;
        seiten_.push_back(s);
    }
    knoepfeOrdnen();
    seiten_.front().knopf->setChecked(true);
    aktiv_ = &seiten_.front();
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (Seite* s = seiteAn(i); s && s->knopf)
            s->knopf->setChecked(true);
        aktivieren(i);
    });
}

QAbstractButton* PositionSeitenrahmen::knopf(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->knopf : nullptr;
}

PositionSeitenrahmen::Seite* PositionSeitenrahmen::seite(const QString& caption) {
    for (Seite& s : seiten_)
        if (s.caption == caption && s.tab)
            return &s;
    return nullptr;
}

const PositionSeitenrahmen::Seite* PositionSeitenrahmen::seite(const QString& caption) const {
    return const_cast<PositionSeitenrahmen*>(this)->seite(caption);
}

PositionSeitenrahmen::Seite* PositionSeitenrahmen::seiteAn(int i) {
    QWidget* w = widget(i);
    for (Seite& s : seiten_)
        if (w && s.tab == w)
            return &s;
    return nullptr;
}

void PositionSeitenrahmen::seitenEntfernen(const QStringList& captions) {
    for (const QString& c : captions) {
        Seite* s = seite(c);
        if (!s || s == &seiten_.front())
            continue;  // the main page always stays
        if (aktiv_ == s)
            aktiv_ = nullptr;
        removeTab(indexOf(s->tab));
        knoepfe_->removeButton(s->knopf);
        delete s->knopf;
        s->knopf = nullptr;
        delete s->tab;
        s->tab = nullptr;
        s->inhalt = nullptr;
    }
    knoepfeOrdnen();
}

// Rows as even as the present pages allow, at most seven buttons a row, in a grid so that the
// buttons of all rows line up.
void PositionSeitenrahmen::knoepfeOrdnen() {
    auto* g = static_cast<QGridLayout*>(kopf_->layout());
    while (QLayoutItem* item = g->takeAt(0))
        delete item;
    std::vector<QAbstractButton*> da;
    for (const Seite& s : seiten_)
        if (s.knopf)
            da.push_back(s.knopf);
    constexpr int kHoechstens = 7;
    const int n = int(da.size());
    const int reihen = (n + kHoechstens - 1) / kHoechstens;
    const int jeReihe = reihen ? (n + reihen - 1) / reihen : 1;
    for (int c = 0; c < kHoechstens; ++c)
        g->setColumnStretch(c, c < jeReihe ? 1 : 0);
    for (int i = 0; i < n; ++i)
        g->addWidget(da[std::size_t(i)], i / jeReihe, i % jeReihe);
}

QStringList PositionSeitenrahmen::seiten() const {
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << tabText(i);
    return l;
}

int PositionSeitenrahmen::index(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? indexOf(s->tab) : -1;
}

bool PositionSeitenrahmen::zeigen(const QString& caption) {
    const int i = index(caption);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

PositionSeite* PositionSeitenrahmen::inhalt(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->inhalt : nullptr;
}

int PositionSeitenrahmen::aufgebaut(const QString& caption) const {
    for (const Seite& s : seiten_)
        if (s.caption == caption)
            return s.aufgebaut;
    return 0;
}

PositionSeite* PositionSeitenrahmen::bauen(Seite& s) {
    const QString& c = s.caption;
    PositionSeite* inhalt = nullptr;
    if (c == u"Vertriebstext") {
        auto* v = new VertriebstextSeite(kontext_, s.tab);
        connect(v, &VertriebstextSeite::textGeaendert, this, [this] { vertriebstextMarkieren(); });
        inhalt = v;
    } else if (c == u"Bemerkungen")
        inhalt = new MemoSeite(kontext_, QStringLiteral("Bemerkung"), QString::fromUtf8(F::auftragdetail::adt_mbem), s.tab);
    else if (c == u"Hinweistext Fertigung")
        inhalt = new MemoSeite(kontext_, QStringLiteral("Hinweistext für Fertigung"), QString::fromUtf8(F::auftragdetail::adt_mtext2), s.tab);
    else if (c == u"Bild")
        inhalt = new BildSeite(kontext_, s.tab);
    else if (c == u"Planung")
        inhalt = new PlanungSeite(kontext_, s.tab);
    else if (c == u"Tech. Daten")
        inhalt = new ZusatzfelderSeite(kontext_, 120, s.tab);
    else if (c == u"Zusatzfelder")
        inhalt = new ZusatzfelderSeite(kontext_, 121, s.tab);
    else if (c == u"Texte")
        inhalt = new TexteSeite(kontext_, s.tab);
    else if (c == u"Termine")
        inhalt = new TermineSeite(kontext_, s.tab);
    else if (c == u"Motor-ID")
        inhalt = new MotorSeite(kontext_, s.tab);
    else if (c == u"Fertigungsstufen")
        inhalt = new AuftragFertstufen(kontext_, s.tab);
    else
        inhalt = new ContainerSeite(kontext_, c, containerKlasse(c), s.tab);
    s.tab->layout()->addWidget(inhalt);
    inhalt->show();
    // Controls built after the form's init follow its read-only state.
    if (kontext_.form.lreadonly())
        ui::reinitReadOnly(inhalt, true);
    s.inhalt = inhalt;
    ++s.aufgebaut;
    return inhalt;
}

void PositionSeitenrahmen::aktivieren(int i) {
    Seite* s = seiteAn(i);
    if (aktiv_ && aktiv_ != s && aktiv_->inhalt)
        aktiv_->inhalt->verlassen();
    aktiv_ = s;
    if (!s || s == &seiten_.front())
        return;  // the main page is the form's own
    if (s->caption == u"Nachkalk.")
        kontext_.edit.nachkalkGezeigt = true;  // read by the save
    const bool erstes = !s->inhalt;
    PositionSeite* inhalt = erstes ? bauen(*s) : s->inhalt;
    inhalt->aktivieren(erstes);
}

void PositionSeitenrahmen::auffrischen() {
    for (Seite& s : seiten_)
        if (s.inhalt)
            s.inhalt->auffrischen();
    vertriebstextMarkieren();
}

void PositionSeitenrahmen::vertriebstextMarkieren() {
    Seite* s = seite(QStringLiteral("Vertriebstext"));
    if (!s || vertriebstextRot_)
        return;  // once red, it stays so while the form is open
    db::Cursor* p = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kPosition));
    if (!p || p->eof() || p->value(QString::fromUtf8(F::auftragdetail::adt_mposrtf)).toString().trimmed().isEmpty())
        return;
    vertriebstextRot_ = true;
    tabBar()->setTabTextColor(indexOf(s->tab), QColor(Qt::red));
    s->knopf->setStyleSheet(kRot);
}

void PositionSeitenrahmen::zusatzfelderLeeren() {
    for (const char* c : {"Tech. Daten", "Zusatzfelder"})
        if (auto* z = inhalt<ZusatzfelderSeite>(QString::fromUtf8(c)))
            z->panel->Clear();
}

}  // namespace mivo::sales::forms

/*
 * Draws the time plan as a graphics scene with its own filter, sort and scroll controls. refresh
 * and refreshshedule put the request into anfrage_, refreshZeitenplan loads plan_ from the
 * database when needed, zeichnen turns plan_ and the current geometry into the elements of
 * zeichnung_, and malen makes scene items of them. Scrolling does not move the view: the bar's
 * value is a row offset, and a change draws the picture again. A failed load leaves an empty plan
 * and a text above the chart, and geladen_ tells whether plan_ can be drawn again without reading.
 */
#include "navigator/views/forms/ZeitenplanView.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/MarkerPictures.h"
#include "navigator/services/Refresh.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace mivo::navigator::views {

namespace {

const QString kName = QStringLiteral("zeitenplan");

QPixmap bild(const QString& name) {
    QImage image = lists::markerImage(name + QStringLiteral(".bmp"));
    if (name == QLatin1String("schicht1")) {
        // The shift mark: a small clock face.
        image = QImage(16, 16, QImage::Format_ARGB32);
        // A new QImage holds uninitialised memory, so it has to be cleared before painting or the
        // area round the clock would show noise.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 8));
    }
    return QPixmap::fromImage(image);
}

// One element as a scene item; the form and id it opens ride along as item data.
QGraphicsItem* item(QGraphicsScene& scene, const Element& e) {
    QGraphicsItem* it = nullptr;
    switch (e.art) {
    case Element::Art::Linie: {
        // For a line `schrift` is the pen width, not a font size; the minimum of 1 avoids width 0,
        // which Qt draws as a cosmetic pen.
        auto* l = scene.addLine(QLineF(e.rect.topLeft(), e.rect.bottomRight()), QPen(e.farbe, std::max(1, e.schrift)));
        it = l;
        break;
    }
    case Element::Art::Bild: {
        auto* p = scene.addPixmap(bild(e.bild));
        p->setPos(e.rect.topLeft());
        it = p;
        break;
    }
    case Element::Art::Pause: {
        auto* r = scene.addRect(e.rect, QPen(Qt::black), QBrush(e.farbe, Qt::DiagCrossPattern));
        it = r;
        break;
    }
    case Element::Art::Flaeche:
    case Element::Art::Box:
    case Element::Art::Text: {
        auto* r = scene.addRect(e.rect, e.rahmen ? QPen(Qt::black) : QPen(Qt::NoPen), e.deckend ? QBrush(e.farbe) : QBrush(Qt::NoBrush));
        if (!e.text.isEmpty()) {
            // The text is a child of the rectangle, so it can be clipped to it, and a double click
            // on the text is traced to the form data through the parent.
            auto* t = new QGraphicsTextItem(r);
            QFont f = t->font();
            if (e.schrift > 0)
                f.setPointSize(e.schrift);
            t->setFont(f);
            t->document()->setDocumentMargin(1);
            if (e.senkrecht) {
                t->setPlainText(e.text);
                // Rotation turns around the text's origin, so placing it at the bottom-left corner
                // makes the text run upwards along the left edge.
                t->setRotation(-90);
                t->setPos(e.rect.left() - 1, e.rect.bottom());
            } else {
                t->setPlainText(e.text);
                if (e.umbruch)
                    t->setTextWidth(e.rect.width());
                t->setPos(e.rect.topLeft());
            }
            r->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
            t->setAcceptHoverEvents(false);
        }
        it = r;
        break;
    }
    }
    it->setToolTip(e.tooltip);
    it->setZValue(e.ebene);
    // Slots 0 and 1 are what eventFilter reads on a double click; an element with an empty form or
    // id 0 opens nothing.
    it->setData(0, e.formular);
    it->setData(1, e.id);
    it->setData(2, e.name);
    return it;
}

}  // namespace

ZeitenplanView::ZeitenplanView(QWidget* parent) : ListView(parent) {
    setObjectName(QStringLiteral("zeitenplanView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto* bar = new QHBoxLayout;
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("combo1"));
    combo1_->addItems(planfilterTexte());
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo2_->addItems(plansortierungTexte());
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("zeitenplanHinweis"));
    bar->addWidget(combo1_);
    bar->addWidget(combo2_);
    bar->addWidget(hinweis_, 1);
    outer->addLayout(bar);
    auto* area = new QHBoxLayout;
    area->setSpacing(0);
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName(QStringLiteral("container1Zeichnung"));
    view_->setBackgroundBrush(Qt::white);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(QFrame::NoFrame);
    // Mouse events of a graphics view arrive at its viewport, so the filter has to sit there and
    // not on the view.
    view_->viewport()->installEventFilter(this);
    slider2_ = new QScrollBar(Qt::Vertical, this);
    slider2_->setObjectName(QStringLiteral("slider2"));
    slider2_->setRange(0, 1);
    area->addWidget(view_, 1);
    area->addWidget(slider2_);
    outer->addLayout(area, 1);
    const auto neu = [this] {
        // The index is cast straight to the enum, so the order of the drop-down texts has to match
        // the enum's values; no selection (-1) counts as 0.
        anfrage_.filter = Planfilter(std::max(0, combo1_->currentIndex()));
        anfrage_.sortierung = Plansortierung(std::max(0, combo2_->currentIndex()));
        refreshZeitenplan(0);
    };
    connect(combo1_, &QComboBox::activated, this, neu);
    connect(combo2_, &QComboBox::activated, this, neu);
    connect(slider2_, &QScrollBar::valueChanged, this, [this](int value) { refreshZeitenplan(value); });
}

void ZeitenplanView::refresh(const ViewRequest& request) {
    const lists::ListRequest& r = *request.list;
    db_ = r.db;
    anfrage_.datum = r.date.isValid() ? r.date : QDate::currentDate();
    anfrage_.ansicht = std::clamp(request.planView, 0, 3);
    anfrage_.filter = Planfilter(std::max(0, combo1_->currentIndex()));
    anfrage_.sortierung = Plansortierung(std::max(0, combo2_->currentIndex()));
    anfrage_.suche = request.search;
    anfrage_.filterAusdruck = r.registryFilter;
    anfrage_.knotenBedingung = r.nodeCondition.value_or(QString());
    anfrage_.quelle = r.registryKey.isEmpty() ? r.nodeKey : r.registryKey;
    anfrage_.ordner = r.folders;
    anfrage_.ordnerId = r.folderId;
    anfrage_.ordnerTyp = r.folderType != 0 ? r.folderType : r.typeCode;
    // Both branches below end in a single refreshZeitenplan(0); calling it as well after setValue
    // would read the plan twice.
    geladen_ = false;
    // Back to the top: the scroll bar's change redraws, else the reload runs here.
    if (slider2_->value() != 0)
        slider2_->setValue(0);
    else
        refreshZeitenplan(0);
}

// Changes only the date; filter, folder and search stay as they were last set, and before a first
// refresh there is no database and the call does nothing.
void ZeitenplanView::refreshshedule(const QDate& date) {
    if (!db_ || !date.isValid())
        return;
    anfrage_.datum = date;
    geladen_ = false;
    if (slider2_->value() != 0)
        slider2_->setValue(0);
    else
        refreshZeitenplan(0);
}

void ZeitenplanView::status(const QString& text) {
    status_ = text;
    frame::setStatusText(text);
}

Geometrie ZeitenplanView::geometrie() const {
    Geometrie g;
    g.ansicht = anfrage_.ansicht;
    // The cell width comes from the whole widget's width, while the drawing area is the viewport;
    // the minimum of 1 rules out cells without width.
    g.cellwidth = std::max(1, cellwidth(width(), g.ansicht));
    g.breite = view_->viewport()->width();
    g.hoehe = view_->viewport()->height();
    // As the captions' text items lay it out: the scene's type and the items' margin of 1.
    g.textbreite = [fm = QFontMetricsF(scene_->font())](const QString& text) { return fm.horizontalAdvance(text) + 4; };
    return g;
}

// Collects the time services the drawing calls back into. A service that is not set leaves its
// function empty and adds a text to the label, after the load error if there is one. The label is
// written on every call, so old messages vanish once their cause is gone.
Zeitquellen ZeitenplanView::zeitquellen() {
    Zeitquellen q;
    q.jetzt = QDateTime::currentDateTime();
    const time::ZeitDienste& d = time::zeitDienste();
    QStringList fehlt;
    if (d.wotag) {
        db::Database* db = db_;
        // One model query per worker and day of a drawing.
        auto gelesen = std::make_shared<QHash<QPair<QDate, qint64>, Modelltag>>();
        q.wotag = [db, wotag = d.wotag, gelesen](const QDate& tag, qint64 person) {
            const auto schon = gelesen->constFind({tag, person});
            if (schon != gelesen->constEnd())
                return *schon;
            Modelltag t;
            try {
                const time::Tagesmodell m = wotag(*db, tag, QString(), person, 0);
                const time::Tagzeile& z = m.zeile();
                t = Modelltag{z.von, {z.pausen[0], z.pausen[1]}};
            } catch (const std::exception&) {
                // a person or model that cannot be read: no start, no breaks
            }
            // Failed reads are stored too, so a worker without a readable model is queried once
            // per day in a drawing and not on every request.
            gelesen->insert({tag, person}, t);
            return t;
        };
    } else {
        fehlt << nav::notAvailableText(QStringLiteral("wotag"));
    }
    if (d.pauseBerechnen) {
        db::Database* db = db_;
        q.pause = [db, pause = d.pauseBerechnen](const QDateTime& von, const QDateTime& bis, qint64 person) {
            try {
                return pause(*db, von, bis, person, QDate(), 0);
            } catch (const std::exception&) {
                return 0.0;
            }
        };
    } else {
        fehlt << nav::notAvailableText(QStringLiteral("pause_berechnen"));
    }
    if (!ladefehler_.isEmpty())
        fehlt.prepend(ladefehler_);
    hinweis_->setText(fehlt.join(u' '));
    return q;
}

bool ZeitenplanView::refreshZeitenplan(int offset) {
    if (!db_)
        return false;
    status(QStringLiteral("Zeitenplan wird aktualisiert"));
    // Offset 0 rereads even when a plan is loaded, so scrolling back to the top also refreshes the
    // data; offset 12, say, reuses plan_ as long as the last load succeeded.
    if (offset == 0 || !geladen_) {
        ladefehler_.clear();
        try {
            status(QStringLiteral("Abfrage der Planung"));
            plan_ = ladeZeitenplan(*db_, anfrage_);
            geladen_ = true;
        } catch (const lists::ListError& e) {
            plan_ = Zeitenplan{};
            // The empty plan still gets the first day that belongs to the requested date. With
            // geladen_ false the next call, whatever its offset, tries the load again.
            plan_.erster = ersterTag(anfrage_.datum, anfrage_.ansicht);
            geladen_ = false;
            ladefehler_ = e.text();
        } catch (const std::exception& e) {
            plan_ = Zeitenplan{};
            plan_.erster = ersterTag(anfrage_.datum, anfrage_.ansicht);
            geladen_ = false;
            ladefehler_ = QStringLiteral("Der Zeitenplan konnte nicht gelesen werden: %1").arg(QString::fromUtf8(e.what()));
        }
    }
    zeichnen(offset);
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.laktualisieren = false;
    flags.labfrageneu = false;
    flags.lneuereintrag = false;
    return !plan_.zeilen.empty();
}

void ZeitenplanView::zeichnen(int offset) {
    offset_ = offset;
    status(QStringLiteral("Erstellen der Kopfdaten"));
    QSet<qint64> vorhanden;
    try {
        vorhanden = vorhandenePlanzeilen(*db_, plan_);
    } catch (const std::exception&) {
        // No plan rows readable: no boxes.
    }
    zeichnung_ = zeichneZeitenplan(plan_, geometrie(), offset, vorhanden, zeitquellen());
    malen();
    {
        // Without the blocker the bar would call back into refreshZeitenplan: with value 25,
        // lowering the maximum from 40 to 10 moves the value to 10 and emits valueChanged. The
        // maximum goes first because setValue clamps to it.
        const QSignalBlocker block(slider2_);
        slider2_->setMaximum(zeichnung_.scrollMax);
        slider2_->setValue(offset);
        if (anfrage_.ansicht != 3 && zeichnung_.gezeichnet > 0) {
            slider2_->setSingleStep(zeichnung_.gezeichnet);
            slider2_->setPageStep(zeichnung_.gezeichnet);
        }
    }
    status(zeichnung_.status);
}

void ZeitenplanView::malen() {
    // clear deletes the items, so no pointer to an item may be kept across a redraw.
    scene_->clear();
    const QSize size = view_->viewport()->size();
    // The scene is as large as the viewport, so element coordinates are pixels; a null rectangle
    // would make Qt derive the scene's size from its items, hence the minimum of 1.
    scene_->setSceneRect(0, 0, std::max(1, size.width()), std::max(1, size.height()));
    for (const Element& e : zeichnung_.elemente)
        item(*scene_, e);
}

void ZeitenplanView::resizeEvent(QResizeEvent* event) {
    ListView::resizeEvent(event);
    // The layout depends on the size, so the loaded plan is laid out again at the same offset
    // without reloading it; nothing is drawn here before a successful load.
    if (db_ && geladen_)
        zeichnen(offset_);
}

namespace {
// The forms the plan's objects name (orders, boxes, positions).
constexpr const char* kZeitenplanFormNames[] = {"bestell", "tagplan", "position"};
}  // namespace

bool ZeitenplanView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Items come topmost first, and one without a form or id is passed over, so a box under a
        // line or marker can still be opened. Once a form is opened the event is swallowed.
        for (QGraphicsItem* it : view_->items(mouse->position().toPoint())) {
            while (it->parentItem())
                it = it->parentItem();
            const QString form = it->data(0).toString();
            const qint64 id = it->data(1).toLongLong();
            if (!form.isEmpty() && id != 0) {
                nav::openEntryForm({form, {id}});
                return true;
            }
        }
    }
    return ListView::eventFilter(watched, event);
}

void registerZeitenplanView() {
    registerView({kName,
                  [](const ViewRequest& r) {
                      return r.list->typeCode == -43 && (r.list->registryForm.isEmpty() || r.list->registryForm == kName);
                  },
                  [](QWidget* parent) -> ListView* { return new ZeitenplanView(parent); }});
}

void registerZeitplanView() {
    // Taken only by name: a registry row's `showform` embeds it.
    registerView({QStringLiteral("zeitplan"), [](const ViewRequest&) { return false; }, [](QWidget* parent) -> ListView* {
                      auto* view = new ZeitenplanView(parent);
                      view->setObjectName(QStringLiteral("zeitplan"));
                      return view;
                  }});
}

}  // namespace mivo::navigator::views

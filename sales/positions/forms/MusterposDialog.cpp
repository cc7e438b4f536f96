/*
 * A paged wall of template pictures from which new positions are made and the templates themselves
 * maintained. `seite_` holds the page on show and `gewaehlt_` the id of the chosen template, 0 for
 * none. `bilder` reads the templates again and redraws the wall, and it runs after each selection,
 * page turn and change to a template. Each way into the position editor goes through `editor_`,
 * whose three numbers are the position to edit (0 for a new one), its order and the template to
 * copy.
 */
#include "sales/positions/forms/MusterposDialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "sales/positions/PositionLoeschen.h"
#include "frame/nav/EntryForms.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {

// A picture place: click selects, double click makes the position.
class Bildplatz : public QToolButton {
public:
    Bildplatz(QWidget* parent, std::function<void()> doppelt) : QToolButton(parent), doppelt_(std::move(doppelt)) {}

protected:
    // The base class is not called, as it would treat the second press like another click. The
    // first click of the pair has already selected the picture through `clicked`.
    void mouseDoubleClickEvent(QMouseEvent*) override { doppelt_(); }

private:
    std::function<void()> doppelt_;
};

void editorOeffnen(qint64 nid, qint64 naufid, qint64 ncopy) {
    nav::EntryFormCall call;
    call.form = QStringLiteral("position");
    call.args = {nid, naufid, ncopy};
    // Opened modally, as `bearbeiten` and `neueMusterposition` redraw the wall right after this
    // call.
    call.modal = true;
    nav::openEntryForm(call);
}

// Read by content: the stored picture is shown in whatever format Qt can read; otherwise empty.
QPixmap bildLaden(qint64 id) {
    QImageReader reader(musterBild(id));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Fits the picture into 150 by 110 and keeps its proportions, so 600 by 220 becomes 150 by 55.
    // Smaller pictures are enlarged in the same way. An unreadable one gives an empty pixmap, and
    // the button then shows its text alone.
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image.scaled(150, 110, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// An empty `editor` selects the real entry form. A caller can pass its own function to receive the
// three numbers instead.
MusterposDialog::MusterposDialog(db::DataSession& session, qint64 naufid, QWidget* parent, Editor editor)
    : QDialog(parent), session_(session), naufid_(naufid), editor_(editor ? std::move(editor) : Editor(editorOeffnen)) {
    setWindowTitle(QStringLiteral("Musterpositionen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Neue Position"), this);
    QFont f = kopf->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    kopf->setFont(f);
    layout->addWidget(kopf);
    auto* mitte = new QHBoxLayout;
    auto* wand = new QGridLayout;
    for (int i = 0; i < kMusterJeSeite; ++i) {
        // The handlers capture the place on the wall, not a template id, so they stay valid when
        // the page changes. The id is looked up in `seite_` at the time of the click.
        auto* b = new Bildplatz(this, [this, i] { neuePosition(i); });
        b->setFixedSize(170, 150);
        b->setIconSize(QSize(150, 110));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // A page with fewer templates keeps the wall's shape.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        connect(b, &QToolButton::clicked, this, [this, i] { waehlen(i); });
        bilder_[std::size_t(i)] = b;
        // Five pictures to a row: place 7 goes to row 1, column 2, both counted from 0.
        wand->addWidget(b, i / 5, i % 5);
    }
    mitte->addLayout(wand);
    auto* pfeile = new QVBoxLayout;
    hoch_ = new QToolButton(this);
    hoch_->setArrowType(Qt::UpArrow);
    runter_ = new QToolButton(this);
    runter_->setArrowType(Qt::DownArrow);
    pfeile->addWidget(hoch_);
    pfeile->addStretch();
    pfeile->addWidget(runter_);
    mitte->addLayout(pfeile);
    layout->addLayout(mitte);
    connect(hoch_, &QToolButton::clicked, this, [this] { blaettern(-1); });
    connect(runter_, &QToolButton::clicked, this, [this] { blaettern(1); });

    auto* knoepfe = new QHBoxLayout;
    // Takes the action as a member function pointer, captured by value because the handler runs
    // long after this lambda is gone.
    const auto knopf = [&](const QString& text, void (MusterposDialog::*was)()) {
        auto* k = new QPushButton(text, this);
        connect(k, &QPushButton::clicked, this, [this, was] { (this->*was)(); });
        knoepfe->addWidget(k);
        return k;
    };
    knopf(QStringLiteral("OK"), &MusterposDialog::ok)->setDefault(true);
    knopf(QStringLiteral("Textposition"), &MusterposDialog::textposition);
    knopf(QStringLiteral("Musterposition bearbeiten"), &MusterposDialog::bearbeiten);
    knopf(QStringLiteral("Neue Musterposition"), &MusterposDialog::neueMusterposition);
    knopf(QStringLiteral("Musterposition löschen"), &MusterposDialog::loeschen);
    knoepfe->addStretch();
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    // Must come last, since it uses the picture places and both arrow buttons.
    bilder(0);
}

// The list is read from the database at each call, so new, changed and deleted templates appear
// without further steps.
void MusterposDialog::bilder(int seite) {
    seite_ = musterSeite(musterpositionen(session_.database()), seite);
    bool gewaehltDa = false;
    for (int i = 0; i < kMusterJeSeite; ++i) {
        QToolButton* b = bilder_[std::size_t(i)];
        // With 3 templates on the page, the places from 3 on are hidden.
        if (i >= int(seite_.bilder.size())) {
            b->hide();
            continue;
        }
        const Muster& m = seite_.bilder[std::size_t(i)];
        b->setIcon(QIcon(bildLaden(m.id)));
        // The caption is the first line of the text, cut to 24 characters. The tooltip carries all
        // of it.
        b->setText(m.text.section(QLatin1Char('\n'), 0, 0).left(24));
        b->setToolTip(m.text);
        // The frame follows the id and not the place, so it is there again when the user pages
        // away and back.
        const bool rahmen = m.id == gewaehlt_;
        gewaehltDa = gewaehltDa || rahmen;
        b->setStyleSheet(rahmen ? QStringLiteral("QToolButton { border: 3px solid #1f5fbf; }") : QString());
        b->show();
    }
    (void)gewaehltDa;
    hoch_->setEnabled(seite_.hoch);
    runter_->setEnabled(seite_.runter);
}

void MusterposDialog::blaettern(int schritt) {
    // A target outside 0 to `letzteSeite` is ignored, whatever state the arrows are in.
    const int ziel = seite_.seite + schritt;
    if (ziel >= 0 && ziel <= seite_.letzteSeite)
        bilder(ziel);
}

void MusterposDialog::waehlen(int platz) {
    if (platz < 0 || platz >= int(seite_.bilder.size()))
        return;
    gewaehlt_ = seite_.bilder[std::size_t(platz)].id;
    // Redrawing the same page moves the frame from the old choice to the new one.
    bilder(seite_.seite);
}

void MusterposDialog::neuePosition(int platz) {
    // Selecting comes first, so that `gewaehlt_` is the double-clicked template when the editor
    // gets it as the one to copy.
    waehlen(platz);
    if (gewaehlt_ != 0)
        editor_(0, naufid_, gewaehlt_);
}

// Without a selection `gewaehlt_` is 0, which makes the same call as `textposition()`. The wall
// stays open afterwards.
void MusterposDialog::ok() { editor_(0, naufid_, gewaehlt_); }

void MusterposDialog::textposition() { editor_(0, naufid_, 0); }

bool MusterposDialog::auswahlDa() {
    if (gewaehlt_ != 0)
        return true;
    frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Musterposition aus"), frame::IconStop);
    return false;
}

void MusterposDialog::bearbeiten() {
    if (!auswahlDa())
        return;
    pseudoauftragSichern(session_);
    // The template is edited itself: its id goes in as the position, `kMusterAuftrag` as the
    // order, and nothing is copied.
    editor_(gewaehlt_, kMusterAuftrag, 0);
    bilder(0);
}

void MusterposDialog::neueMusterposition() {
    pseudoauftragSichern(session_);
    editor_(0, kMusterAuftrag, 0);
    // Shows the first page again. A selection made before is kept, as `gewaehlt_` is not touched.
    bilder(0);
}

void MusterposDialog::loeschen() {
    if (!auswahlDa())
        return;
    // The selection is dropped only after a successful deletion, so that OK cannot pass on the id
    // of a deleted template. If nothing was deleted, the choice remains.
    if (pos_loeschen(session_, 0, gewaehlt_))
        gewaehlt_ = 0;
    bilder(0);
}

}  // namespace mivo::sales::forms

/*
 * Shows and edits the pictures of one article: a list of files with a large preview, and two
 * single pictures, icon and thumb, in the artzusatz row. Each list item carries the id of its row,
 * and ShowPicture finds the row again through that id. Changes go into the session's cursors
 * first, then the view is rebuilt from them by listeAufbauen or zusatzZeigen. Paths pass through
 * getuncpath on the way in and pfade.toLocal on the way out, both with the same mapper.
 */
#include "articles/forms/BilderSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/procs/Environment.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/StandardForm2.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace abi = mivo::fields::artikelbilder;
namespace Z = mivo::fields::artzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kBilder = QStringLiteral("artikelbilder");
const QString kZusatz = QStringLiteral("artzusatz");
const QString kKeinBild = QStringLiteral("Die Datei ist kein Bild.");

// A picture scaled into its box, proportions kept; empty when the file is gone or no image.
void zeigen(QLabel* box, const QString& pfad) {
    const QPixmap p = pfad.isEmpty() ? QPixmap() : QPixmap(pfad);
    if (p.isNull()) {
        box->clear();
        return;
    }
    // Uses the size the box has at this moment; after a resize the picture keeps its scale until
    // the next call.
    box->setPixmap(p.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
// Tests readability without decoding the whole picture, so a damaged file can pass here and still
// leave the box empty in zeigen.
bool istBild(const QString& pfad) { return QImageReader(pfad).canRead(); }
}  // namespace

BilderSeite::BilderSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("bilder"));
    // Held in a member so that a caller can replace the dialog. The buttons treat an unset
    // function like a cancelled dialog, since calling an empty std::function throws.
    dateiWaehlen = [this] {
        return frame::dateiOeffnen(this, QStringLiteral("Bild auswählen"), {},
                                   QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)"));
    };
    db::DataSession& s = kontext_.form.session();
    // The session belongs to the form, so a cursor that is already open is reused, along with rows
    // not saved yet.
    if (!s.cursor(kBilder))
        s.openTable(n(abi::kTable), kBilder, db::OpenSpec::byKey(n(abi::abi_nartid), kontext_.artnid));
    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("grid"));
    liste->setColumnCount(1);
    liste->setHorizontalHeaderLabels({QStringLiteral("Datei")});
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("bild"));
    bild->setMinimumSize(320, 240);
    bild->setAlignment(Qt::AlignCenter);
    bild->setFrameShape(QFrame::StyledPanel);
    auto* hinzu = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    auto* weg = new ui::BaseButton(QStringLiteral("Löschen"), this);
    connect(hinzu, &QPushButton::clicked, this, [this] {
        if (const QString d = dateiWaehlen ? dateiWaehlen() : QString(); !d.isEmpty())
            hinzufuegen(d);
    });
    connect(weg, &QPushButton::clicked, this, &BilderSeite::loeschen);
    connect(liste, &QTableWidget::currentCellChanged, this, [this] { ShowPicture(); });

    auto* zusatz = new QGridLayout;
    // Builds one line for a single picture and returns its image box. The click handlers outlive
    // this lambda and the constructor, so they capture the field name by value as f.
    const auto kasten = [&](const QString& caption, const char* feld, int zeile) {
        zusatz->addWidget(new ui::BaseLabel(caption, this), zeile, 0);
        auto* box = new QLabel(this);
        box->setObjectName(n(feld));
        box->setFixedSize(64, 64);
        box->setFrameShape(QFrame::StyledPanel);
        zusatz->addWidget(box, zeile, 1);
        auto* waehlen = new ui::BaseButton(QStringLiteral("..."), this);
        auto* entfernen = new ui::BaseButton(QStringLiteral("Löschen"), this);
        const QString f = n(feld);
        connect(waehlen, &QPushButton::clicked, this, [this, f] {
            if (const QString d = dateiWaehlen ? dateiWaehlen() : QString(); !d.isEmpty())
                SetPicture(f, d);
        });
        connect(entfernen, &QPushButton::clicked, this, [this, f] { DeletePicture(f); });
        zusatz->addWidget(waehlen, zeile, 2);
        zusatz->addWidget(entfernen, zeile, 3);
        return box;
    };
    icon = kasten(QStringLiteral("Icon"), Z::arz_micon, 0);
    thumb = kasten(QStringLiteral("Thumb"), Z::arz_mthumb, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hinzu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch();
    auto* links = new QVBoxLayout;
    links->addWidget(liste, 1);
    links->addLayout(knoepfe);
    links->addLayout(zusatz);
    auto* l = new QHBoxLayout(this);
    l->addLayout(links, 1);
    l->addWidget(bild, 2);
    // Last, because both calls draw into bild, icon and thumb, which must exist by now.
    listeAufbauen(0);
    zusatzZeigen();
}

void BilderSeite::aktivieren(bool) { auffrischen(); }

void BilderSeite::auffrischen() {
    // Passes the current row so that the selection survives the rebuild; -1 with nothing selected
    // ends at row 0.
    listeAufbauen(liste->currentRow());
    zusatzZeigen();
}

void BilderSeite::listeAufbauen(int zeile) {
    const db::Cursor* c = kontext_.form.session().cursor(kBilder);
    if (!c)
        return;
    // Without the blocker, emptying and refilling the list would raise currentCellChanged and draw
    // pictures for passing states; ShowPicture is called once at the end instead.
    const QSignalBlocker sperre(liste);
    liste->setRowCount(0);
    for (int r = 0; r < c->rowCount(); ++r) {
        // Rows the cursor hides are skipped, so list positions and cursor rows can differ; that is
        // why the item stores the id.
        if (!c->isVisible(r))
            continue;
        const QString pfad = c->value(r, c->fieldIndex(n(abi::abi_mpicture))).toString();
        // QFileInfo splits at backslashes on Windows only, so they are turned first:
        // "K:\bilder\a.png" is listed as "a.png". The replace works on a copy and leaves the
        // stored path as it is.
        auto* item = new QTableWidgetItem(QFileInfo(QString(pfad).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
        item->setData(Qt::UserRole, qint64(c->value(r, c->fieldIndex(n(abi::abi_nid))).toInt()));
        const int i = liste->rowCount();
        liste->insertRow(i);
        liste->setItem(i, 0, item);
    }
    if (liste->rowCount() > 0)
        liste->setCurrentCell(zeile >= 0 && zeile < liste->rowCount() ? zeile : 0, 0);
    ShowPicture();
}

void BilderSeite::ShowPicture() {
    db::Cursor* c = kontext_.form.session().cursor(kBilder);
    const QTableWidgetItem* item = liste->item(liste->currentRow(), 0);
    // locateById also moves the cursor to the selected row, and the path below is read from there.
    if (!c || !item || !c->locateById(item->data(Qt::UserRole).toLongLong())) {
        bild->clear();
        return;
    }
    zeigen(bild, pfade.toLocal(c->value(n(abi::abi_mpicture)).toString()));
}

void BilderSeite::hinzufuegen(const QString& datei) {
    db::Cursor* c = kontext_.form.session().cursor(kBilder);
    if (!c || !QFileInfo::exists(datei))
        return;
    if (!istBild(datei)) {
        frame::basemsgbox(kKeinBild, frame::IconExclamation);
        return;
    }
    c->appendWithDefaults();
    c->setValue(n(abi::abi_nartid), kontext_.artnid);
    c->setValue(n(abi::abi_mpicture), db::Value::memo(frame::getuncpath(datei, pfade)));
    // The old row count is the index of the appended row: with three files listed the new one is
    // row 3 and gets selected.
    listeAufbauen(liste->rowCount());
}

void BilderSeite::loeschen() {
    if (listenzeileLoeschen(kontext_, kBilder, liste))
        listeAufbauen(0);
}

void BilderSeite::SetPicture(const QString& feld, const QString& datei) {
    db::Cursor* z = kontext_.form.session().cursor(kZusatz);
    // The extension row must be current; without one there is no place to store the path and
    // nothing happens.
    if (!z || z->eof() || z->bof())
        return;
    // A missing file fails this test too, so it brings the message here, while hinzufuegen ignores
    // it silently.
    if (!istBild(datei)) {
        frame::basemsgbox(kKeinBild, frame::IconExclamation);
        return;
    }
    z->setValue(feld, db::Value::memo(frame::getuncpath(datei, pfade)));
    zusatzZeigen();
}

void BilderSeite::DeletePicture(const QString& feld) {
    db::Cursor* z = kontext_.form.session().cursor(kZusatz);
    if (!z || z->eof() || z->bof())
        return;
    // Empties the stored path; the picture file itself is left alone.
    z->setValue(feld, db::Value::memo(QString()));
    zusatzZeigen();
}

void BilderSeite::zusatzZeigen() {
    const db::Cursor* z = kontext_.form.session().cursor(kZusatz);
    const bool da = z && !z->eof() && !z->bof();
    zeigen(icon, da ? pfade.toLocal(z->value(n(Z::arz_micon)).toString()) : QString());
    zeigen(thumb, da ? pfade.toLocal(z->value(n(Z::arz_mthumb)).toString()) : QString());
}

}  // namespace mivo::articles

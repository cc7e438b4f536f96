#include "output/viewer/PicView.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/viewer/AnnotationOverlay.h"
#include "output/viewer/ImageFilePages.h"
#include "output/viewer/PageControls.h"
#include "output/viewer/StampList.h"
#include "output/viewer/TempFiles.h"
#include "output/viewer/ViewerServices.h"
#include "platform/os/Processes.h"
#include "platform/report/TiffPages.h"
#include "ui/base/BaseImageExt.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace mivo::output {
namespace {

const QString kTitle = QStringLiteral("Bildbetrachter");
constexpr qint64 kMaxNoteFile = 64 * 1024;

QImage readStampImage(const QString& file) {
    ui::ImagePages pages = readViewerPages(file);
    return pages.pages.empty() ? QImage() : pages.pages.front();
}

}  // namespace

PicView::PicView(QWidget* parent) : QWidget(parent) { buildControls(); }

PicView::~PicView() {
    if (!displayCopy_.isEmpty())
        QFile::remove(displayCopy_);
}

void PicView::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    tools_ = new QToolBar(this);
    layout->addWidget(bar_);
    layout->addWidget(tools_);
    image_ = new ui::BaseImageExt(this);
    layout->addWidget(image_, 1);

    controls_ = new PageControls(bar_, image_, [this] { pageShown(); });
    controls_->addFits();
    controls_->addZoomBox(QStringLiteral("Zoom"));
    bar_->addSeparator();
    controls_->addPageButtons();
    bar_->addSeparator();
    connect(addToolAction(bar_, QStringLiteral("↻"), QStringLiteral("nach rechts drehen")), &QAction::triggered, this,
            &PicView::turnRight);
    connect(addToolAction(bar_, QStringLiteral("↺"), QStringLiteral("nach links drehen")), &QAction::triggered, this,
            &PicView::turnLeft);
    connect(addToolAction(bar_, QStringLiteral("BMP"), QStringLiteral("Diese Seite als Bitmap speichern")),
            &QAction::triggered, this, &PicView::savePageAsBitmap);
    connect(addToolAction(bar_, QStringLiteral("Drucken"), QStringLiteral("Druckvorschau ")), &QAction::triggered, this,
            &PicView::printPages);
    connect(addToolAction(bar_, QStringLiteral("Öffnen"), QStringLiteral("Öffnen mit Standardprogramm")),
            &QAction::triggered, this, &PicView::openWithDefault);
    QAction* fax = addToolAction(bar_, QStringLiteral("Fax"), QStringLiteral("mit Tobit öffnen"));
    const QString editor = picViewServices().faxEditor;
    fax->setVisible(!editor.isEmpty() && QFileInfo(editor).isFile());
    connect(fax, &QAction::triggered, this, &PicView::openWithFaxEditor);
    connect(addToolAction(bar_, QStringLiteral("Löschen"), QStringLiteral("Anmerkungen löschen")), &QAction::triggered,
            this, &PicView::deleteSelectedAnnotations);

    // The annotation bar: tool n sets type n - 1; 6 and 9 stay hidden.
    tools_->setToolTip(QStringLiteral("Anmerkungen speichern "));
    const struct {
        const char* caption;
        const char* tooltip;
    } toolDefs[] = {
        {"Speichern", "Anmerkungen speichern "},
        {"Linie", "Linie"},
        {"Frei", "Freihandzeichnen"},
        {"Rechteck", "Rechteck"},
        {"Gefüllt", "gefülltes Rechteck"},
        {"Bild", ""},
        {"Stempel", "Stempel"},
        {"T", "Text einfügen"},
        {"Notiz", ""},
        {"Textdatei", "Text aus Datei einfügen"},
        {"Marker", "Markierter Text"},
        {"Auswahl", "Anmerkungen selektieren"},
    };
    for (int n = 1; n <= 12; ++n) {
        QAction* a = addToolAction(tools_, QString::fromUtf8(toolDefs[n - 1].caption),
                                   QString::fromUtf8(toolDefs[n - 1].tooltip));
        a->setVisible(n != 6 && n != 9);
        connect(a, &QAction::triggered, this, [this, n] { chooseTool(n); });
    }

    // The image control's view: the annotation layer lies over the shown page.
    QWidget* label = image_->findChild<QScrollArea*>()->widget();
    overlay_ = new AnnotationOverlay(label);
    overlay_->setHooks({[this] { return tool_; }, [this] { return pageToWidget(); },
                        [this] { return document_.page(npage()).size(); },
                        [this]() -> const QVector<Annotation>& { return document_.annotations(npage()); },
                        [this](Annotation a) { annotationFinished(std::move(a)); }});
}

QAction* PicView::action(const QString& tooltip) const { return findToolAction({bar_, tools_}, tooltip); }

QLineEdit* PicView::zoomBox() const { return controls_->zoomBox(); }
QLineEdit* PicView::pageBox() const { return controls_->pageBox(); }
QLabel* PicView::pageCountLabel() const { return controls_->pageCount(); }

int PicView::npage() const { return image_->page(); }

bool PicView::open(const QString& file, int page) {
    QString error;
    if (!document_.load(file, &error)) {
        frame::basemsgbox(error, frame::IconExclamation, kTitle);
        return false;
    }
    rotation_ = 0;
    refreshDisplay();
    image_->fitto(ui::BaseImageExt::FitPage);
    showPage(page <= 0 ? 1 : page);
    return image_->pagecount() > 0;
}

void PicView::showPage(int page) { controls_->showPage(page); }

QImage PicView::shownPage(int page) const {
    QImage burnt = burnIn(document_.page(page), document_.annotations(page));
    return rotation_ == 0 ? burnt : burnt.transformed(QTransform().rotate(rotation_));
}

// The image control reads the file itself; turned pages and PCX files reach it as a copy in
// the temporary folder, the file itself stays as it is.
void PicView::refreshDisplay() {
    const int page = std::max(1, npage());
    QString shown = document_.fileName();
    if (rotation_ != 0 || isPcxFile(shown)) {
        std::vector<QImage> pages;
        for (int p = 1; p <= document_.pageCount(); ++p)
            pages.push_back(rotation_ == 0 ? document_.page(p)
                                           : document_.page(p).transformed(QTransform().rotate(rotation_)));
        if (displayCopy_.isEmpty())
            displayCopy_ = newTempFile(QStringLiteral("picview-"), QStringLiteral(".tif"));
        QString error;
        if (displayCopy_.isEmpty() || !report::writeTiffPages(displayCopy_, pages, &error)) {
            frame::basemsgbox(error.isEmpty() ? QStringLiteral("Der temporäre Ordner ist nicht beschreibbar.") : error,
                              frame::IconExclamation, kTitle);
            return;
        }
        shown = displayCopy_;
    }
    image_->setImage(shown);
    image_->setPage(page);
    controls_->refresh();
}

QTransform PicView::pageToWidget() const {
    const QImage& page = document_.page(npage());
    const QWidget* label = overlay_->parentWidget();
    if (page.isNull() || image_->imagewidth() <= 0)
        return {};
    const double scale = double(label->width()) / image_->imagewidth();
    return QImage::trueMatrix(QTransform().rotate(rotation_), page.width(), page.height()) *
           QTransform::fromScale(scale, scale);
}

void PicView::pageShown() {
    setWindowTitle(QDir::toNativeSeparators(QFileInfo(document_.fileName()).absoluteFilePath()) +
                   QStringLiteral(" - Seite ") + QString::number(npage()));
    overlay_->update();
}

void PicView::turnRight() {
    rotation_ = (rotation_ + 90) % 360;
    refreshDisplay();
}

void PicView::turnLeft() {
    rotation_ = (rotation_ == 0 ? 360 : rotation_) - 90;
    refreshDisplay();
}

void PicView::chooseTool(int tool) {
    if (tool < 1 || tool > 12)
        return;
    tool_ = AnnotationType(tool - 1);
    switch (tool_) {
    case AnnotationType::None: burnInAndSave(); break;
    case AnnotationType::EmbeddedImage:
    case AnnotationType::ImageStamp: openStampMenu(); break;
    case AnnotationType::TextFromFile: {
        const QString file = chooseOpenFile(picViewServices().openFile, QStringLiteral("Text aus Datei einfügen"),
                                            QStringLiteral("Textdateien (*.txt *.TXT)"));
        QFile f(file);
        if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            tool_ = AnnotationType::None;
            break;
        }
        noteText_ = QString::fromUtf8(f.read(kMaxNoteFile));
        break;
    }
    default: break;
    }
}

void PicView::openStampMenu() {
    std::vector<Stamp> stamps;
    if (db::Database* db = frame::appContext().tenant.database)
        stamps = stampsFor(*db, frame::appContext().user.nuserlogin);
    const auto& chooser = picViewServices().stampMenu;
    chooseStamp(chooser ? chooser(stamps) : stampMenuAtMouse(stamps));
}

void PicView::chooseStamp(const QString& stampFile) {
    if (stampFile.isEmpty()) {
        tool_ = AnnotationType::None;
        if (picViewServices().stempel1)
            picViewServices().stempel1();
        else
            reportNotAvailable("stempel1", QStringLiteral("Die Stempelliste"));
        return;
    }
    stampImage_ = QFileInfo(stampFile).isFile() ? readStampImage(stampFile) : QImage();
    if (stampImage_.isNull()) {
        frame::basemsgbox(QStringLiteral("Stempel-Datei %1 wurde nicht gefunden").arg(stampFile), frame::IconStop);
        tool_ = AnnotationType::None;
    }
}

void PicView::annotationFinished(Annotation a) {
    const AnnotationType tool = tool_;
    tool_ = AnnotationType::None;  // a click on the image ends the tool
    const int page = npage();
    switch (tool) {
    case AnnotationType::Select: document_.selectAt(page, a.rect.topLeft()); break;
    case AnnotationType::EmbeddedImage:
    case AnnotationType::ImageStamp:
        a.rect = QRectF(a.rect.topLeft(), QSizeF(stampImage_.size()));
        a.image = stampImage_;
        document_.add(page, std::move(a));
        break;
    case AnnotationType::Text:
    case AnnotationType::Note:
    case AnnotationType::TextFromFile: {
        if (tool != AnnotationType::TextFromFile)
            noteText_ = frame::input(QStringLiteral("Text einfügen"), QStringLiteral("Text:")).toString();
        if (noteText_.trimmed().isEmpty())
            break;
        const QSize size = document_.page(page).size();
        if (a.rect.normalized().width() < 10 || a.rect.normalized().height() < 10)
            a.rect = QRectF(a.rect.topLeft(), QSizeF(size.width() / 3.0, size.height() / 8.0));
        a.text = noteText_;
        document_.add(page, std::move(a));
        break;
    }
    default: document_.add(page, std::move(a)); break;
    }
    overlay_->update();
}

void PicView::deleteSelectedAnnotations() {
    document_.deleteSelected();
    overlay_->update();
}

void PicView::burnInAndSave() {
    tool_ = AnnotationType::None;
    if (!document_.modified())
        return;
    QString error;
    if (!document_.burnInAndSave(&error)) {
        frame::basemsgbox(error, frame::IconExclamation, kTitle);
        return;
    }
    refreshDisplay();
}

bool PicView::savePageAsBitmap() {
    if (image_->pagecount() == 0)
        return false;
    const QString file = chooseSaveFile(picViewServices().saveFile, QStringLiteral("Diese Seite als Bitmap speichern"),
                                        QStringLiteral("Bitmap (*.bmp *.BMP)"), QString());
    if (file.isEmpty())
        return false;
    QSaveFile out(file);
    QImageWriter writer(&out, "bmp");
    if (out.open(QIODevice::WriteOnly) && writer.write(shownPage(npage())) && out.commit())
        return true;
    frame::basemsgbox(
        QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(file)),
        frame::IconExclamation, kTitle);
    return false;
}

void PicView::printPages() {
    const auto& print = picViewServices().printImages;
    if (!print) {
        reportNotAvailable("printImages", QStringLiteral("Die Druckvorschau"));
        return;
    }
    if (image_->pagecount() == 0)
        return;
    // One bitmap per page, as shown, for the rows of `images`.
    QStringList images;
    bool written = true;
    for (int p = 1; written && p <= document_.pageCount(); ++p) {
        const QString file = newTempFile(QStringLiteral("picview-"), QStringLiteral(".BMP"));
        written = !file.isEmpty();
        if (written) {
            images << file;
            QImageWriter writer(file, "bmp");
            written = writer.write(shownPage(p));
        }
    }
    if (written) {
        const QImage current = shownPage(npage());
        const QString layout =
            current.width() < current.height() ? QStringLiteral("reports/picview") : QStringLiteral("reports/picview2");
        print(layout, images);
    } else {
        frame::basemsgbox(QStringLiteral("Die Seiten konnten nicht in den temporären Ordner geschrieben werden."),
                          frame::IconExclamation, kTitle);
    }
    for (const QString& f : images)
        QFile::remove(f);
}

void PicView::openWithDefault() {
    const QString file = document_.fileName();
    if (close() && !file.isEmpty())
        os::openWithAssociatedProgram(file);
}

void PicView::openWithFaxEditor() {
    const QString file = document_.fileName();
    if (close() && !file.isEmpty())
        os::startProgram(picViewServices().faxEditor, {QDir::toNativeSeparators(file)});
}

void PicView::closeEvent(QCloseEvent* event) {
    if (document_.modified()) {
        const int answer =
            frame::basemsgbox(QStringLiteral("Möchten Sie die Änderungen speichern ?"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Änderungen speichern"));
        if (answer == frame::ResultYes) {
            QString error;
            if (!document_.burnInAndSave(&error)) {
                // The annotations stay: nothing the user drew is lost by a failed save.
                frame::basemsgbox(error, frame::IconExclamation, kTitle);
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}

PicView* picview(const QString& cfile, int npage) {
    QString file = cfile;
    if (file.isEmpty())
        file = chooseOpenFile(picViewServices().openFile, QStringLiteral("Bild öffnen"),
                              QStringLiteral("Bilder (*.tif *.tiff *.bmp *.gif *.jpg *.TIF *.TIFF *.BMP *.GIF *.JPG)"));
    if (file.isEmpty())
        return nullptr;
    auto* view = new PicView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (!view->open(file, npage)) {
        delete view;
        return nullptr;
    }
    view->showMaximized();
    return view;
}

}  // namespace mivo::output

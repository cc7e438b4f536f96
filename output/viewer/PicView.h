#pragma once

#include "output/viewer/AnnotatedImage.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace mivo::ui {
class BaseImageExt;
}

namespace mivo::output {

class AnnotationOverlay;
class PageControls;

// The image viewer `picview`: a scanned or faxed document page by page, with zoom, fits, turns,
// annotations and stamps burnt into the file, a page saved as bitmap and the pages printed
// through a report.
class PicView : public QWidget {
    Q_OBJECT
public:
    explicit PicView(QWidget* parent = nullptr);
    ~PicView() override;

    // Shows the file fitted to the whole page at `page` (1 when 0); false after a message when
    // the file cannot be read.
    bool open(const QString& file, int page = 1);

    QString cfile() const { return document_.fileName(); }
    int npage() const;
    int rotation() const { return rotation_; }
    ui::BaseImageExt* imageControl() const { return image_; }
    AnnotatedImage& document() { return document_; }
    AnnotationOverlay* overlay() const { return overlay_; }
    QLineEdit* zoomBox() const;
    QLineEdit* pageBox() const;
    QLabel* pageCountLabel() const;
    // The control with this tooltip (or caption); null when there is none.
    QAction* action(const QString& tooltip) const;

    AnnotationType annotationType() const { return tool_; }
    // Tool n of the annotation bar sets type n - 1; type 0 burns the annotations in and saves.
    void chooseTool(int tool);
    // The stamp menu's choice: a stamp's file, or empty for "Stempel bearbeiten" / no choice.
    void chooseStamp(const QString& stampFile);

    void turnRight();
    void turnLeft();
    // "Diese Seite als Bitmap speichern".
    bool savePageAsBitmap();
    // "Druckvorschau ".
    void printPages();
    // "Anmerkungen löschen".
    void deleteSelectedAnnotations();
    // The page as shown: turned, with its annotations.
    QImage shownPage(int page) const;
    void showPage(int page);
    // Page pixels (unturned) to the coordinates of the annotation layer.
    QTransform pageToWidget() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void refreshDisplay();
    void pageShown();
    void annotationFinished(Annotation annotation);
    void burnInAndSave();
    void openStampMenu();
    void openWithDefault();
    void openWithFaxEditor();

    AnnotatedImage document_;
    ui::BaseImageExt* image_ = nullptr;
    AnnotationOverlay* overlay_ = nullptr;
    QToolBar* bar_ = nullptr;
    QToolBar* tools_ = nullptr;
    PageControls* controls_ = nullptr;
    QString displayCopy_;  // turned pages or a PCX file, as the image control reads them
    int rotation_ = 0;
    AnnotationType tool_ = AnnotationType::None;
    QImage stampImage_;
    QString noteText_;
};

// Opens the viewer (not modal); an empty file asks for one, page 0 means 1. Null when nothing
// could be shown.
PicView* picview(const QString& cfile = {}, int npage = 0);

}  // namespace mivo::output

#pragma once

#include "output/viewer/PreviewActions.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace mivo::ui {
class BaseImageExt;
}

namespace mivo::output {

class ImagePageSource;
class PageControls;
class ThumbnailStrip;

// Arguments of `repview`.
struct PreviewRequest {
    QString crepfile;  // the report, or a finished TIFF (tender preview)
    QString cfor;
    int noutput = 0;  // accepted, not used
    QString cemail;
    QString cobjekt;
};

// The report preview `repview`: the report's pages as a temporary TIFF with thumbnails, page
// navigation and zoom; printing, PDF and mail through the preview actions.
class RepView : public QDialog {
    Q_OBJECT
public:
    // Shows `cfile`; `ownFile` says whether the preview made it (then closing deletes it).
    RepView(const PreviewRequest& request, const QString& cfile, bool ownFile, PreviewValues& values,
            QWidget* parent = nullptr);
    ~RepView() override;

    const QString& cfile() const { return cfile_; }
    int npage() const;
    ui::BaseImageExt* imageControl() const { return image_; }
    ThumbnailStrip* thumbnails() const { return strip_; }
    QLineEdit* zoomBox() const;
    QLineEdit* pageBox() const;
    QAction* action(const QString& tooltip) const;

    void showPage(int page);
    void printReport();  // "Drucken"
    void savePdf();      // "Als PDF-Speichern"
    void sendMail();     // "per Email versenden"

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    bool tender() const;
    void pageShown();

    PreviewRequest request_;
    QString cfile_;
    bool ownFile_ = false;
    PreviewValues& values_;
    std::unique_ptr<ImagePageSource> pages_;
    ui::BaseImageExt* image_ = nullptr;
    ThumbnailStrip* strip_ = nullptr;
    QToolBar* bar_ = nullptr;
    PageControls* controls_ = nullptr;
    bool loaded_ = false;
};

// Makes the preview file and shows the modal preview. `coutfile` takes the preview file. False
// (after "Vorschau konnte nicht erstellt werden") when no preview file could be made.
// `beforeShow` lets a caller reach the open screen (tests, screenshots).
bool repview(const PreviewRequest& request, PreviewValues& values, QString* coutfile = nullptr,
             const std::function<void(RepView&)>& beforeShow = {});
// The same over pages already rendered (a report run's preview); no pages means the query found
// nothing. `request` names the report the buttons print again.
bool repview(const PreviewRequest& request, const report::PageSource& pages, PreviewValues& values,
             QString* coutfile = nullptr, const std::function<void(RepView&)>& beforeShow = {});

}  // namespace mivo::output

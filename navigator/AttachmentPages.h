#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QTabBar;
class QUrl;

namespace mivo::navigator {

// The attachment pages beside the list (`webpage` with the picture box `web2`): one numbered
// page per attached file of the current row. Pictures and PDFs are shown in the picture box;
// addresses and other files go to the system's own program when their page is clicked, so that
// merely moving through the list never starts a browser.
class AttachmentPages : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentPages(QWidget* parent = nullptr);

    // One page per line, captioned "1", "2" …; the first one shown. No lines: hidden.
    void setAttachments(const QStringList& lines);
    const QStringList& attachments() const { return lines_; }
    QTabBar* tabs() const { return tabs_; }
    QLabel* pictureBox() const { return picture_; }
    // Shows page `index`; `clicked` hands addresses and other files on to the system.
    void showPage(int index, bool clicked);

    // The first page of a PDF as a picture (pdftoppm); a null image when it cannot be read.
    static QImage renderPdf(const QString& path);
    std::function<void(const QUrl&)> openUrl;

private:
    QTabBar* tabs_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* picture_ = nullptr;
    QStringList lines_;
};

}  // namespace mivo::navigator

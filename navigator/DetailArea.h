#pragma once

#include "navigator/lists/ResultSet.h"
#include "navigator/lists/ResultTableModel.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <array>
#include <optional>
#include <functional>
#include <memory>

class QModelIndex;
class QPoint;
class QTabBar;
class QUrl;
class QWidget;

namespace mivo::navigator {

class AttachmentPages;
class ListArea;
class MainForm;

// The detail grid under the list and what hangs on it: the delayed detail refresh after a row
// change (Timer4), the detail pages, the attachment pages of the current row, the detail grid's
// clicks and double clicks, openkalk and the footer buttons' clicks. The detail rows come from
// the registered detail builder; without one the detail grid stays hidden.
class DetailArea : public QObject {
    Q_OBJECT
public:
    DetailArea(MainForm& form, ListArea& list);

    QTimer* timer4() { return &timer4_; }
    // The list's current row changed: by the mouse the details follow at once, by the keyboard
    // after 500 ms of rest on the row.
    void rowChanged(bool byMouse);
    // Timer4's tick: the attachments and the details of the current row.
    void followRow();
    // refreshgrid2: the detail grid built anew for the current list row.
    void refresh();
    // A list build without rows (or none at all): no details, no attachments.
    void clear();

    // The detail pages the list's type offers (toolbuttons); hidden when `shown` is false.
    void setPages(const QStringList& captions, int enabledPage, bool shown);
    int page() const { return pageTag_; }
    QTabBar* pages() const { return pages_; }
    AttachmentPages* attachmentPages() const { return attachments_; }
    const lists::ResultSet& detailRows() const { return rows_; }
    lists::ResultTableModel* model() const { return model_.get(); }
    bool costingButton() const { return costing_; }

    // The detail grid's handlers (also called by tests).
    void detailClicked(const QModelIndex& index);
    void detailReleased(const QModelIndex& index, Qt::KeyboardModifiers keys);
    void detailDoubleClicked(const QModelIndex& index);
    // The worker choice (list -9599): the toggled tick of the detail row assigns or parks.
    void assignWorker(int row);
    // openkalk: the calculation article of the current detail row.
    void openkalk();
    // The toolbar's costing button: the calculation article of the current position (npos).
    void kalkulation();
    void sumClicked(int button);

    // The system's handler for an address, a mail or a file (QDesktopServices); tests replace it.
    static std::function<void(const QUrl&)>& openUrl();

signals:
    // The toolbar's costing button follows the current position; sent on every detail click,
    // since the list's type switch may have hidden the button in between.
    void costingButtonChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAttachments();
    // The footer buttons a build set (sum1 to sum6); the others keep what they show.
    void showFooter(const std::array<std::optional<QString>, 6>& footer, const std::array<QString, 6>& pictures);
    // The grid add-on's column chooser on the detail grid's header.
    void chooseColumns(const QPoint& at);
    int currentDetailRow() const;
    // The article calculating the position (art_nadtid); 0 when none.
    qint64 calculationArticle(qint64 position) const;

    MainForm& form_;
    ListArea& list_;
    QTimer timer4_;
    lists::ResultSet rows_;
    std::unique_ptr<lists::ResultTableModel> model_;
    QWidget* box_ = nullptr;       // the detail grid with its page tabs
    QTabBar* pages_ = nullptr;     // Pageframe1
    AttachmentPages* attachments_ = nullptr;
    int pageTag_ = 1;              // the page whose details are shown
    bool pressing_ = false;        // a mouse button went down on the list
    bool costing_ = false;
    QHash<int, qint64> assigned_;  // detail row -> the day plan its last tick wrote
};

}  // namespace mivo::navigator

#pragma once

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/report/PageSource.h"
#include "tests/platform/report/TiffTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace mivo::test {

// A grey 8-bit PCX picture without palette.
bool writeTestPcx(const QString& fileName, QSize size);

// Pages as the viewer reads them back, ARGB32.
std::vector<QImage> readBack(const QString& fileName);

// A rendered report of `pages` A4 pages, each with its number drawn big.
class NumberedPages : public report::PageSource {
public:
    explicit NumberedPages(int pages, QSizeF sizeMm = {210, 297}) : pages_(pages), size_(sizeMm) {}
    int pageCount() const override { return pages_; }
    QSizeF pageSizeMm(int) const override { return size_; }
    void paintPage(QPainter& painter, int page, const QRectF& target) const override;

private:
    int pages_;
    QSizeF size_;
};

// Messages scripted, a fresh application context whose temporary and program folders lie in
// a folder of the test.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList tempFiles() const;

    QTemporaryDir dir;
    frame::ScriptedMessageService messages;
    std::unique_ptr<frame::ScopedAppContext> context;
    QString tempFolder;
    QString programFolder;
};

}  // namespace mivo::test

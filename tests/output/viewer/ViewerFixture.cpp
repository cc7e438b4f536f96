#include "ViewerFixture.h"

#include "output/viewer/ImageFilePages.h"

#include <QFile>
#include <QPainter>

namespace mivo::test {

bool writeTestPcx(const QString& fileName, QSize size) {
    QByteArray d(128, '\0');
    d[0] = 0x0A;
    d[1] = 5;
    d[2] = 1;
    d[3] = 8;
    d[8] = char((size.width() - 1) & 0xFF);
    d[9] = char((size.width() - 1) >> 8);
    d[10] = char((size.height() - 1) & 0xFF);
    d[11] = char((size.height() - 1) >> 8);
    d[65] = 1;
    d[66] = char(size.width() & 0xFF);
    d[67] = char(size.width() >> 8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const char v = char((x * 4 + y) % 192);  // below 0xC0: no run marker needed
            d.append(v);
        }
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(d) == d.size();
}

std::vector<QImage> readBack(const QString& fileName) {
    std::vector<QImage> pages = output::readViewerPages(fileName).pages;
    for (QImage& p : pages)
        p = p.convertToFormat(QImage::Format_ARGB32);
    return pages;
}

void NumberedPages::paintPage(QPainter& painter, int page, const QRectF& target) const {
    painter.save();
    painter.fillRect(target, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, int(target.height() / 6)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(target, Qt::AlignCenter, QString::number(page + 1));
    painter.drawRect(
        target.adjusted(target.width() / 20, target.height() / 20, -target.width() / 20, -target.height() / 20));
    painter.restore();
}

void ViewerTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    context = std::make_unique<frame::ScopedAppContext>();
    tempFolder = path(QStringLiteral("temp"));
    programFolder = path(QStringLiteral("programm"));
    QDir().mkpath(tempFolder);
    QDir().mkpath(programFolder);
    frame::AppContext& ctx = context->context();
    ctx.paths.ctempdir = tempFolder;
    ctx.paths.cdefpath = programFolder;
    ctx.paths.cmivoglobini = path(QStringLiteral("mivoglob.ini"));
}

QStringList ViewerTest::tempFiles() const {
    return QDir(tempFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace mivo::test

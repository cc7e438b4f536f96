#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace mivo::frame {

// The status window of the start-up, login and schema update. Without a parent it is a window
// of its own (in the taskbar, centred, no title bar, caption "mivo"); with a parent it is shown
// inside that window, e.g. the frame window while the navigator opens. Connect a status
// source to setText().
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // picture: the background picture (symbole/login.jpg of the program folder); may be missing.
    // version: the program version; a null text leaves the version label empty.
    explicit SplashScreen(const QString& version = {}, const QString& picture = {},
                          QWidget* parent = nullptr);

    QString text() const { return text_; }
    QString versionText() const;

public slots:
    // Shows the text at once (the event loop may not run during the start-up).
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString version_;
    QString text_;
    QPixmap background_;
    QLabel* status_;
    QLabel* versionLabel_;
    QProgressBar* progress_;
};

}  // namespace mivo::frame

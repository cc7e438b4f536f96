#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace mivo::sales::outside {

// Waits for a file another program writes, without holding the event loop: looks once, then
// after each of up to `versuche` waits of `ms`, and says "Warte auf Datei <file>" in the status
// bar meanwhile. `fertig` runs once, with whether the file exists; it never runs when the
// waiter is destroyed first (its owner closed). Made with new; it deletes itself when done.
class RueckgabeWarten : public QObject {
    Q_OBJECT
public:
    RueckgabeWarten(QString datei, int versuche, int ms, std::function<void(bool vorhanden)> fertig, QObject* parent);
    void starten();
    const QString& datei() const { return datei_; }

private:
    void pruefen();
    void beenden(bool vorhanden);

    QString datei_;
    int versuche_;
    int gewartet_ = 0;
    std::function<void(bool)> fertig_;
    QTimer timer_;
};

}  // namespace mivo::sales::outside

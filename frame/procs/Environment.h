#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <functional>

namespace mivo::os {
class PathMapper;
}

namespace mivo::frame {

// The translation hook for menu texts and labels: the text unchanged.
QString uebersetzen(const QString& text);

// A path in the form every workstation reaches: a local folder that the path mapper maps a
// stored drive or share onto comes back in that stored form ("/mnt/o/bilder/a.jpg" with the
// rule O: -> /mnt/o gives "O:\bilder\a.jpg"); any other path comes back unchanged.
QString getuncpath(const QString& path, const os::PathMapper& mapper);

// With `lremove` the file becomes writable (and, where the system knows it, not hidden),
// otherwise read-only; nothing happens when the file does not exist.
void setfattrib(const QString& file, bool lremove);

// A new, unused full file name in the folder with the extension (a missing point added), upper
// case; empty when the folder does not exist or the extension is empty.
QString GetFileName(const QString& folder, const QString& extension);

// Per-user values under a key path (the registry of the original system): kept in an INI file of
// the per-user folder. An empty key path gives nullopt / false.
void setRegistryFile(const QString& file);
std::optional<QVariant> getreg(const QString& name, const QVariant& fallback, const QString& keyPath);
bool savereg(const QString& name, const QVariant& value, const QString& keyPath);

// A short tone of the frequency (90 ms, then 20 ms pause); the program wires the sound, the
// default is silent.
using BeepFn = std::function<void(int frequency, int milliseconds)>;
void setBeepHandler(BeepFn fn);
void Beep1(int frequency);

// The printer choice (`printersetting`): the stored printer of the firm login is offered, the
// chosen one stored; a cancelled choice stores an empty text. The program wires the dialog.
using PrinterChooserFn = std::function<std::optional<QString>(const QString& current)>;
void setPrinterChooser(PrinterChooserFn fn);
void printersetting();

}  // namespace mivo::frame

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::frame {

// Button codes of the message box (the classic Windows message-box values, which stored
// callers and scripts rely on).
enum MessageResult : int {
    ResultTimeout = -1,
    ResultOk = 1,
    ResultCancel = 2,
    ResultAbort = 3,
    ResultRetry = 4,
    ResultIgnore = 5,
    ResultYes = 6,
    ResultNo = 7,
};

// Type bits of the message box: buttons (low nibble) + icon + default button.
enum MessageType : int {
    ButtonsOk = 0,
    ButtonsOkCancel = 1,
    ButtonsAbortRetryIgnore = 2,
    ButtonsYesNoCancel = 3,
    ButtonsYesNo = 4,
    ButtonsRetryCancel = 5,
    IconStop = 16,
    IconQuestion = 32,
    IconExclamation = 48,
    IconInformation = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

struct MessageBoxRequest {
    QString text;
    int type = 0;
    QString title;           // already defaulted to the product name by basemsgbox
    int timeoutSeconds = 0;  // 0 = wait for the user
    QString detail;          // technical detail below the text (an engine's own message); may be empty
};

// Answers of the four-way question.
enum class FourWayAnswer : int { Yes = 6, YesAll = 106, No = 7, NoAll = 107 };

struct InputRequest {
    QString caption;
    QString prompt;
    QVariant defaultValue;  // a number makes the input numeric and the answer a number
    bool password = false;
    int maxLength = 0;      // 0 = no limit
    bool cancellable = false;  // with "Abbrechen" (and Esc): the answer is then an invalid QVariant
};

// File name with a file format; the formats offered, in their stored order (1-based).
inline const QStringList& fileFormats() {
    static const QStringList formats{QStringLiteral("TIF"), QStringLiteral("JPG"),
                                     QStringLiteral("PDF")};
    return formats;
}

struct FileNameRequest {
    QString caption;
    QString prompt;
    QString defaultName;
    int formatPosition = 1;  // the caller keeps it in the workstation setting "dateiformat"
};

struct FileNameAnswer {
    QString name;            // trimmed
    int formatPosition = 1;  // to be stored again by the caller
    QString format() const;
    QString fileName() const { return name + QLatin1Char('.') + format(); }
};

// Choice from a list: the row the list stood on when the dialog closed, and whether the user
// cancelled (the row is still reported then).
struct ChoiceAnswer {
    int row = 0;
    bool cancelled = false;
};

// One column of a grid layout as the column chooser edits it.
struct ColumnInfo {
    bool sichtbar = true;
    QString bezeichnung;
    bool sortieren = false;
    int nummer = 0;
    QString csrc;
    bool operator==(const ColumnInfo&) const = default;
};

struct ColumnChoice {
    std::vector<ColumnInfo> columns;  // in the chosen order
    bool defaults = false;            // "Standardwerte": return to the default layout
};

// The modeless progress window with its cancel button.
class CancelProgress {
public:
    virtual ~CancelProgress() = default;
    // Shows the text and gives the user a moment to press "Abbrechen".
    virtual void setMeldung(const QString& text) = 0;
    virtual bool cancelled() const = 0;
};

// Every small dialog that windows open for a single answer. One service is active per process:
// the widget implementation in the interactive program, a scripted one in tests, and a
// headless one that answers the defaults when no UI exists.
class MessageService {
public:
    virtual ~MessageService() = default;

    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual FourWayAnswer msgbox(const QString& text, const QString& caption) = 0;
    virtual QVariant input(const InputRequest& request) = 0;
    virtual FileNameAnswer input2(const FileNameRequest& request) = 0;
    // The date entered, nullopt when cancelled.
    virtual std::optional<QDate> datum(const QString& label, const QDate& date) = 0;
    virtual ChoiceAnswer druckauswahl(const QString& caption, const QStringList& choices,
                                      int currentRow) = 0;
    virtual std::unique_ptr<CancelProgress> abbruch(const QString& caption,
                                                    const QString& prompt) = 0;
    // nullopt when cancelled.
    virtual std::optional<ColumnChoice> spalten(const std::vector<ColumnInfo>& columns,
                                                bool noDefault) = 0;
};

// The active service; never null (falls back to the headless one). Not owned.
void setMessageService(MessageService* service);
MessageService& messageService();

// The message box: type and result follow MessageType / MessageResult. An empty title shows
// the product name; timeoutSeconds > 0 closes the box with ResultTimeout.
int basemsgbox(const QString& text, int type = 0, const QString& title = {},
               int timeoutSeconds = 0);
// The same box with a technical detail shown as a second paragraph below the German text.
int detailmsgbox(const QString& text, const QString& detail, int type = 0, const QString& title = {});

FourWayAnswer msgbox(const QString& text, const QString& caption = {});
// An empty or 0 default starts an empty text input; another number makes the input numeric.
// maxLength > 0 limits the entry.
QVariant input(const QString& caption, const QString& prompt, const QVariant& defaultValue = {},
               bool password = false, int maxLength = 0);
// A text input the user may cancel ("Abbrechen", Esc): nullopt then.
std::optional<QString> inputOrCancel(const QString& caption, const QString& prompt, const QString& defaultText);
// Without a format position the dialog offers the one chosen last (workstation setting
// "dateiformat" once a store is set) and remembers the new choice there.
FileNameAnswer input2(const QString& caption, const QString& prompt, const QString& defaultName,
                      int formatPosition = 0);

// Where input2 keeps the last file format; the start-up connects the workstation settings.
// Without it, the choice is remembered for the running process only.
struct FileFormatStore {
    std::function<int()> load;
    std::function<void(int)> save;
};
void setFileFormatStore(FileFormatStore store);

// Label "Datum" and today when not given.
std::optional<QDate> datum(const QString& label = {}, const QDate& date = {});
ChoiceAnswer druckauswahl(const QString& caption, const QStringList& choices, int currentRow = 0);
std::unique_ptr<CancelProgress> abbruch(const QString& caption, const QString& prompt);
std::optional<ColumnChoice> spalten(const std::vector<ColumnInfo>& columns, bool noDefault = false);

}  // namespace mivo::frame

#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::frame {

// Message kinds.
enum MessageKind : int { MessageTaskHandover = 2, MessageVacationRequest = 3, MessageInformation = 999 };

// What the message window `frmmessage2` shows.
struct MessageView {
    QString text;
    bool showVon = false;  // hidden for system messages (sender 0)
    QString von;
    QString an;            // user name, or the user group's folder text
    int kind = 0;
    bool showSecond = false;     // "Ablehnen" (kind 2) or "Adresse" (kind 999)
    QString secondCaption;
    bool secondEnabled = true;
    bool showTask = false;       // "Aufgabe ansehen"
    bool showCallBack = false;   // "Rückruf"
    bool showReply = true;       // "Antworttext"
    qint64 taskId = 0;
    qint64 addressId = 0;
    QString number;
};

// One message for one user. It stays in the table until the user answered it, so a program end
// before that loses nothing; answering deletes it and sends the reply in one commit.
class MessagePopup {
public:
    // Null when there is no (live) message with that id.
    static std::unique_ptr<MessagePopup> open(db::Database& db, qint64 messageId);
    ~MessagePopup();

    const MessageView& view() const { return view_; }

    // Answer 1 ("OK") or 2 ("Ablehnen"/"Adresse"). Kind 999 sends no reply; its answer 2 asks the
    // caller to open the address (`openAddress`). False with `error` when nothing was written.
    struct Outcome {
        bool ok = false;
        qint64 openAddress = 0;
        qint64 replyId = 0;
        QString error;
    };
    Outcome answer(int answer, const QString& replyText, int nuserlogin);

private:
    MessagePopup(db::Database& db, qint64 id);
    std::unique_ptr<db::DataSession> session_;
    MessageView view_;
    int sender_ = 0;
};

// First line of the reply to a message of the kind for the answer; empty when none is sent.
QString replyHeading(int kind, int answer);

// Messages to a user group (negative recipient: the group folder's id negated) are handed to
// each member as a message of their own, and the group message goes. Each workstation's timer
// runs it; a group message another workstation already handed out is left alone. Returns the
// number of messages created.
int expandGroupMessages(db::Database& db);

// The first message for the user with a text (`mes_nid`), 0 when none.
qint64 nextMessageFor(db::Database& db, int user);

}  // namespace mivo::frame

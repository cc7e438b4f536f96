#pragma once

#include <QString>
#include <functional>

namespace mivo::ui {

// Where the installation's administrator lock word lives: a hash, never the word. A value
// still in plain text is accepted once and replaced by its hash.
struct LockWordStore {
    std::function<QString()> load;
    std::function<void(const QString&)> save;
    // The global setting "Administratorsperre" (hash).
    static LockWordStore globalSetting();
};

// The three-strikes rule of the lock panel, without widgets.
class LockWordCheck {
public:
    enum Outcome { Empty, Correct, Wrong, ThirdStrike };

    explicit LockWordCheck(LockWordStore store) : store_(std::move(store)) {}

    // An empty entry counts no attempt; two wrong words are told, a third one ends the form.
    // A correct word is accepted at every attempt.
    Outcome confirm(const QString& entry);
    int attempts() const { return attempts_; }

    // The user-facing message of an outcome, with its title; empty for Correct.
    static QString message(Outcome outcome);
    static QString title(Outcome outcome);

    // Sets a new lock word (stored as its hash). Without a stored word no entry passes.
    static void setLockWord(LockWordStore& store, const QString& word);

private:
    LockWordStore store_;
    int attempts_ = 0;
};

}  // namespace mivo::ui

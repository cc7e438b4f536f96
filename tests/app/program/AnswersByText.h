#pragma once

#include "frame/dialogs/ScriptedMessageService.h"

#include <QString>
#include <utility>
#include <vector>

namespace mivo::test {

// The scripted message service answering a question by its text: a long road asks its
// questions among notes whose number depends on what is registered, so a queue of answers in
// order would answer the wrong box. A box no rule names gets the headless default and is
// listed in problems(); every box is recorded.
class AnswersByText : public frame::ScriptedMessageService {
public:
    // Every box whose text begins with `beginning` is answered `answer`.
    void answer(const QString& beginning, int answer) { rules_.emplace_back(beginning, answer); }

    int messageBox(const frame::MessageBoxRequest& request) override {
        for (const auto& [beginning, answer] : rules_)
            if (request.text.startsWith(beginning)) {
                answerMessage(answer);
                break;
            }
        return ScriptedMessageService::messageBox(request);
    }

    // The texts of the boxes shown from box `from` on, one per line.
    QString textsFrom(std::size_t from) const {
        QStringList texts;
        for (std::size_t i = from; i < shown().size(); ++i)
            texts << shown()[i].title + QStringLiteral(": ") + shown()[i].text +
                         (shown()[i].detail.isEmpty() ? QString() : QStringLiteral(" (") + shown()[i].detail + QLatin1Char(')'));
        return texts.join(QLatin1Char('\n'));
    }

private:
    std::vector<std::pair<QString, int>> rules_;
};

}  // namespace mivo::test

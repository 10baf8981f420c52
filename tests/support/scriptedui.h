#pragma once
// A Ui for tests: records every message and answers questions from a queue.

#include "core/ui.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

class ScriptedUi final : public Ui {
public:
    struct Message {
        QString text;
        int kind = 0;
        QString title; // for error boxes
    };

    ScriptedUi() { m_previous = &Ui::current(); Ui::setCurrent(this); }
    ~ScriptedUi() override { Ui::setCurrent(m_previous == this ? nullptr : m_previous); }

    void MesajGoster(const QString& text, int kind) override { messages.push_back({text, kind, {}}); }
    bool OnayAl(const QString& text) override {
        questions << text;
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void HataKutusu(const QString& title, const QString& text) override { errorBoxes.push_back({text, -1, title}); }
    void BeklemeGoster() override { ++waitShown; waitVisible = true; }
    void BeklemeGizle() override { waitVisible = false; }
    int DialogAc(QDialog& dialog) override;

    // Answers the next OnayAl questions in order; unanswered questions get "Hayır".
    void answer(std::initializer_list<bool> a) { answers.insert(answers.end(), a); }
    // Runs the next dialogs with this callback instead of showing them; its return is the result.
    std::deque<std::function<int(QDialog&)>> dialogs;

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    QList<Message> messages;
    QList<Message> errorBoxes;
    QStringList questions;
    std::deque<bool> answers;
    int waitShown = 0;
    bool waitVisible = false;

private:
    Ui* m_previous = nullptr;
};

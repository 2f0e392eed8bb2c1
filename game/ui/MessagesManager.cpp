/*
 * Shows one text at a time and schedules the hiding of its box; a new message replaces the text
 * and restarts the countdown.
 */
#include "game/ui/MessagesManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/Graphic.h"

eng::Ref<MessagesManager> MessagesManager::instance;

void MessagesManager::ShowMessage(std::string text) {
    if (label) label->text = text;
    if (msgContent) msgContent->SetActive(true);
    // Without this, a message shown 4 s after another would be hidden by the earlier call after 1
    // s.
    CancelInvoke("HideMessage");
    Invoke("HideMessage", kShownFor);
    eng::Trace::Record("message", {{"text", text}});
}

void MessagesManager::HideMessage() {
    if (msgContent) msgContent->SetActive(false);
    eng::Trace::Record("message_hidden");
}

ENG_REGISTER(MessagesManager) {
    r.field("label", &MessagesManager::label);
    r.field("msgContent", &MessagesManager::msgContent);
    r.method("ShowMessage", &MessagesManager::ShowMessage);
    r.method("HideMessage", &MessagesManager::HideMessage);
}

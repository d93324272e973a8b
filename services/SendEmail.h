#pragma once
// A button that opens an e-mail to a set address with a set subject and body, through a mailto link.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class SendEmail : public engine::Component {
public:
    // Set in the scene.
    std::string emailAddress;
    std::string subject;
    std::string body;

    // Bound to the button's click.
    void SendEmailExternal();
    // "mailto:" + the address + "?subject=" + the subject + "&body=" + the body, each escaped.
    std::string MailtoLink() const;

    // Percent-encodes a text for a value in a mail link: every byte but letters, digits and "-._~"; a line
    // break becomes %0D%0A, as mail links require.
    static std::string MyEscapeURL(std::string_view url);
    // The address keeps '@' and the other characters a mail link allows there; "?", "&", "#", "%", spaces
    // and the like are encoded, so the address cannot add fields of its own.
    static std::string EscapeAddress(std::string_view address);

    static void RegisterType();
};

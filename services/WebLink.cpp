#include "services/WebLink.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/TypeRegistry.h"
#include "localisation/Localization.h"

void WebLink::RegisterType() {
    engine::TypeRegistry::Register<WebLink>("WebLink")
        .Field("url", &WebLink::url)
        .Method("WebLinkExternal", &WebLink::WebLinkExternal);
}

void WebLink::WebLinkExternal() {
    if (!url.empty() && url[0] == '#') {
        // Unformatted: the forced word splits of a language like Chinese would put spaces into the address.
        engine::UrlOpener::Open(Localization::GetText(url, -1, true));
        return;
    }
    engine::UrlOpener::Open(url);
}

#pragma once
// Binds the demo site to an HTTP server: static pages and clips from folders, the generated
// pages of site_pages.h, the statistics beacon and the update server. Serves; never fetches.

#include <ostream>
#include <string>

#include "demo/server/catalog.h"

namespace httplib {
class Server;
}

namespace velloro::demo {

struct SiteOptions {
    int port = 8765;
    std::string root;              // folder of the static pages
    std::string media;             // folder of the generated clips, served under /media/
    std::string skin;              // optional: rendered skin folder, offered to the updater
    std::string publishedVersion;  // body of /player/update/Version.html
};

// The catalogue and the log stream must outlive the server.
void addSiteRoutes(httplib::Server& server, const Catalog& catalog, const SiteOptions& options,
                   std::ostream& log);

}  // namespace velloro::demo

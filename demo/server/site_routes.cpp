/*
 * Registers every route of the demo site on a cpp-httplib server. This covers folder mounts for
 * static pages, clips and the optional skin, handlers that render the generated pages with the
 * host taken from each request, a beacon that only logs its query, and the two update texts.
 * Handlers capture the catalogue and the log stream by reference, so both must stay alive while
 * the server runs. Port, version and update file list are copied into the handlers at
 * registration.
 */
#include "demo/server/site_routes.h"

#include <httplib.h>
#include <iconv.h>

#include <charconv>
#include <filesystem>
#include <vector>

#include "demo/server/site_pages.h"

namespace velloro::demo {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// The host the client used to reach us, so that links in the pages (clip addresses above
// all) point back here whatever name the player was configured with.
std::string requestHost(const httplib::Request& req, int port) {
    const std::string host = req.get_header_value("Host");
    const bool sane = !host.empty() && host.size() < 256 &&
                      host.find_first_not_of(
                          "abcdefghijklmnopqrstuvwxyz"
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") == std::string::npos;
    return sane ? host : "127.0.0.1:" + std::to_string(port);
}

// The adverts are fetched as GB2312 text, as the site always served them.
std::string toGbk(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    // If the converter cannot be opened, the UTF-8 text is sent as is.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return utf8;
    }
    // The copy is taken because iconv advances a non-const input pointer.
    std::string in = utf8;
    // Each character takes at most two GBK bytes and at least one UTF-8 byte, so twice the input
    // size is enough.
    std::vector<char> out(in.size() * 2 + 16);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Any failure, such as a character with no GBK form or bad UTF-8, returns the whole UTF-8 text
    // rather than a partial result.
    if (rc == static_cast<std::size_t>(-1)) {
        return utf8;
    }
    // The length is what iconv wrote: the buffer size minus the space left.
    return std::string(out.data(), out.size() - outLeft);
}

int seriesIdOf(const httplib::Request& req) {
    const std::string text = req.get_param_value("name_id");
    int id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole parameter must be a number. "3" gives 3, while "3a", an empty parameter or a
    // missing one gives 0.
    return ec == std::errc() && end == text.data() + text.size() ? id : 0;
}

// Files the demo update hands out: small and harmless, relative to the program folder.
std::vector<std::string> updateFiles(const SiteOptions& options) {
    std::vector<std::string> files = {"UpdateReadme.txt", "dll/whatsnew.html"};
    std::error_code ec;
    if (!options.skin.empty() &&
        std::filesystem::is_regular_file(options.skin + "/playlistanbg.bmp", ec)) {
        files.push_back("skin/Default/playlistanbg.bmp");
    }
    return files;
}

}  // namespace

void addSiteRoutes(httplib::Server& server, const Catalog& catalog, const SiteOptions& options,
                   std::ostream& log) {
    // These mappings make static .htm and .asp files go out as HTML and .bmp files as images.
    server.set_file_extension_and_mimetype_mapping("htm", "text/html");
    server.set_file_extension_and_mimetype_mapping("asp", "text/html");
    server.set_file_extension_and_mimetype_mapping("bmp", "image/bmp");
    server.set_mount_point("/", options.root);
    if (!options.media.empty()) {
        server.set_mount_point("/media", options.media);
    }
    if (!options.skin.empty()) {
        server.set_mount_point("/player/update/skin/Default", options.skin);
    }

    const int port = options.port;
    server.Get("/indexcs.html",
               [&catalog, port](const httplib::Request& req, httplib::Response& res) {
                   res.set_content(mainPage(catalog, requestHost(req, port)), kHtml);
               });
    server.Post("/indexcs.html",
                [&catalog, port](const httplib::Request& req, httplib::Response& res) {
                    // The player's start-up probe posts here; it only looks at the transfer state.
                    res.set_content(mainPage(catalog, requestHost(req, port)), kHtml);
                });
    server.Get(
        "/CsplayList.asp", [&catalog, port](const httplib::Request& req, httplib::Response& res) {
            res.set_content(seriesPage(catalog, requestHost(req, port), seriesIdOf(req)), kHtml);
        });
    server.Get("/cshot.html",
               [&catalog, port](const httplib::Request& req, httplib::Response& res) {
                   res.set_content(hotPage(catalog, requestHost(req, port)), kHtml);
               });
    server.Get("/ad/text.html", [port](const httplib::Request& req, httplib::Response& res) {
        res.set_content(toGbk(textAdvertPage(requestHost(req, port))), "text/html; charset=gb2312");
    });
    server.Get("/StCount/key.asp", [&log](const httplib::Request& req, httplib::Response& res) {
        log << "[beacon] cms=" << req.get_param_value("cms")
            << " key=" << req.get_param_value("key") << std::endl;
        res.set_content("ok", "text/plain");
    });
    // The version is captured by copy, so the options need not outlive the server.
    server.Get("/player/update/Version.html", [version = options.publishedVersion](
                                                  const httplib::Request&, httplib::Response& res) {
        res.set_content(version, "text/html; charset=gb2312");
    });
    server.Get("/player/update/list.html",
               [files = updateFiles(options)](const httplib::Request&, httplib::Response& res) {
                   std::string body;
                   for (const auto& name : files) {
                       // Names are joined by "|", for example
                       // "UpdateReadme.txt|dll/whatsnew.html".
                       body += (body.empty() ? "" : "|") + name;
                   }
                   res.set_content(body, "text/html; charset=gb2312");
               });

    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Only responses without a body get one, so a bare 404 becomes "<h1>404</h1>".
        if (res.body.empty()) {
            res.set_content("<h1>" + std::to_string(res.status) + "</h1>", "text/html");
        }
    });
    server.set_logger([&log](const httplib::Request& req, const httplib::Response& res) {
        std::string query;
        // The query is rebuilt from the parsed parameters, so the log shows decoded values.
        for (const auto& [key, value] : req.params) {
            query += (query.empty() ? "?" : "&") + key + "=" + value;
        }
        log << req.method << ' ' << req.path << query;
        // Range headers are logged so that seeks within clips are visible.
        if (req.has_header("Range")) {
            log << " [" << req.get_header_value("Range") << ']';
        }
        log << " -> " << res.status << std::endl;
    });
}

}  // namespace velloro::demo

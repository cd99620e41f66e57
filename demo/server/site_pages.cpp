/*
 * Builds the demo site's HTML pages as strings from the catalogue and the host the request used.
 * Episodes appear as anchors whose href is the HTML-escaped text of reelnetLink, and the main and
 * series pages carry hidden divs of listText. On the main page a small script copies a series'
 * hidden list into "urlinput" when the pointer, focus or a touch reaches that series, and records
 * the continuous-play choice in the hidden "allid" input. The advert page is built in UTF-8 here;
 * site_routes converts it before sending.
 */
#include "demo/server/site_pages.h"

namespace velloro::demo {
namespace {

// A constant inserted verbatim into the main page header.
constexpr const char* kLogoSvg =
    R"svg(<svg class="mark" viewBox="0 0 256 256" xmlns="http://www.w3.org/2000/svg"><defs>)svg"
    R"svg(<linearGradient id="lg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#6cbcff"/>)svg"
    R"svg(<stop offset="1" stop-color="#1f7fd1"/></linearGradient></defs>)svg"
    R"svg(<rect x="8" y="8" width="240" height="240" rx="56" fill="url(#lg)"/>)svg"
    R"svg(<circle cx="128" cy="128" r="78" fill="none" stroke="#fff" stroke-opacity=".35" stroke-width="14"/>)svg"
    R"svg(<path d="M104 84 180 128 104 172Z" fill="#fff" stroke="#fff" stroke-width="10" stroke-linejoin="round"/></svg>)svg";

// The title is escaped but the body class is not; the callers here pass only fixed words ("site",
// "side", "hot").
std::string head(const std::string& title, const std::string& bodyClass) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
           htmlEscape(title) +
           "</title><link rel=\"stylesheet\" href=\"/css/site.css\"></head>\n<body class=\"" +
           bodyClass + "\">\n";
}

// An anchor whose href is a private link; "&" is written as "&amp;" so that every HTML
// parser hands the link back with its "&&&" separators intact.
std::string linkHref(const std::string& link) {
    return htmlEscape(link);
}

// The colour comes from the catalogue file and lands in a style attribute, hence the escaping. The
// badge shows kEpisodes.
std::string poster(const Series& s, const std::string& extraClass) {
    return "<div class=\"poster " + extraClass +
           "\" style=\"background-color:" + htmlEscape(s.colour) + "\"><span class=\"badge\">" +
           std::to_string(kEpisodes) + "集全</span><span class=\"ptitle\">" + htmlEscape(s.title) +
           "</span></div>";
}

std::string episodeButtons(const std::string& host, const Series& s) {
    std::string html = "<div class=\"eps\">";
    // Makes one anchor per episode, 1 to kEpisodes, each linking to that episode's reelnetLink.
    for (int e = 1; e <= kEpisodes; ++e) {
        html += "<a class=\"ep\" href=\"" + linkHref(reelnetLink(host, s, e)) + "\" title=\"" +
                htmlEscape(s.title + " " + episodeLabel(e)) + "\">" + episodeLabel(e) + "</a>";
    }
    return html + "</div>";
}

// Mouse, focus and touch all call pick, so the list is swapped before a click from any input
// device. With id 3 this gives pick(3), which reads the div "list3".
std::string pickHandlers(const Series& s) {
    const std::string call = "pick(" + std::to_string(s.id) + ")";
    return " onmouseover=\"" + call + "\" onfocusin=\"" + call + "\" ontouchstart=\"" + call + "\"";
}

std::string switchLink(const std::string& label, const std::string& href,
                       const std::string& value) {
    // The value sits in single quotes inside a double-quoted attribute; the two callers pass plain
    // words.
    const std::string call = "want('" + value + "')";
    return "<a class=\"pill\" href=\"" + href + "\" onmouseover=\"" + call + "\" onfocus=\"" +
           call + "\" onmousedown=\"" + call + "\">" + label + "</a>";
}

}  // namespace

std::string mainPage(const Catalog& catalog, const std::string& host) {
    const auto& all = catalog.series();
    std::string html = head("Corvina 影视 - 首页", "site");
    html += "<header class=\"nav\"><div class=\"brand\">";
    html += kLogoSvg;
    html +=
        "<b>Corvina</b><span>影视</span></div><nav>"
        "<a class=\"on\" href=\"/indexcs.html\">首页</a><a href=\"#series\">电视剧</a>"
        "<a href=\"#series\">电影</a><a href=\"#series\">综艺</a><a href=\"#series\">动漫</a>"
        "</nav><div class=\"switch\"><span>自动连播</span>";
    html += switchLink("开启", "allplay://on", "allplay");
    html += switchLink("关闭", "allplay://off", "allclose");
    html +=
        "<input type=\"hidden\" id=\"allid\" name=\"allid\" value=\"allplay\"></div></header>\n";

    // With an empty catalogue there is no hero section, the grid is empty and "urlinput" stays
    // empty.
    if (!all.empty()) {
        const Series& top = all.front();
        html += "<section class=\"hero\" style=\"background-color:" + htmlEscape(top.colour) +
                "\"" + pickHandlers(top) + "><div class=\"shade\"></div><div class=\"info\">";
        html += "<p class=\"tag\">本周推荐</p><h1>" + htmlEscape(top.title) +
                "</h1><p class=\"meta\">" + htmlEscape(top.kind) + " · 全" +
                std::to_string(kEpisodes) + "集</p><p class=\"sum\">" + htmlEscape(top.summary) +
                "</p>";
        // The hero's play button starts episode 1 of the first series.
        html += "<a class=\"play\" href=\"" + linkHref(reelnetLink(host, top, 1)) +
                "\">&#9654; 立即播放</a>";
        html += episodeButtons(host, top) + "</div></section>\n";
    }

    html +=
        "<h2 "
        "id=\"series\">热播剧集<small>点击分集即刻播放，开启自动连播后将依次播放整部剧</small></h2>"
        "<div class=\"grid\">\n";
    for (const auto& s : all) {
        html += "<section class=\"card\"" + pickHandlers(s) + ">" + poster(s, "") +
                "<div class=\"body\"><h3>" + htmlEscape(s.title) + "</h3><p class=\"meta\">" +
                htmlEscape(s.kind) + "</p><p class=\"sum\">" + htmlEscape(s.summary) + "</p>" +
                episodeButtons(host, s) + "</div></section>\n";
    }
    html +=
        "</div>\n<footer>Corvina 演示站点 · 所有片段均为本机生成的测试画面 · "
        "<a href=\"/about.html\">使用帮助</a></footer>\n";

    // The player reads "urlinput" when a reelnet link is clicked: it must hold the list of
    // the series that link belongs to, so pointing at a series copies its list in.
    html += "<div id=\"urlinput\" style=\"display:none\">" +
            (all.empty() ? std::string() : listText(host, all.front())) + "</div>\n";
    // One hidden div per series, with id "list<id>", is the source pick() copies from.
    for (const auto& s : all) {
        html += "<div id=\"list" + std::to_string(s.id) + "\" style=\"display:none\">" +
                listText(host, s) + "</div>\n";
    }
    // pick writes only when the texts differ, so repeated events over one card do not rewrite
    // "urlinput" each time.
    html +=
        "<script>\n"
        "function pick(id){var s=document.getElementById('list'+id),"
        "u=document.getElementById('urlinput');"
        "if(s&&u&&u.innerHTML!==s.innerHTML){u.innerHTML=s.innerHTML;}}\n"
        "function want(v){var a=document.getElementById('allid');if(a){a.value=v;}}\n"
        "</script>\n</body></html>\n";
    return html;
}

std::string seriesPage(const Catalog& catalog, const std::string& host, int seriesId) {
    const auto found = catalog.find(seriesId);
    // An unknown id, including the 0 seriesIdOf gives for bad input, still yields an empty
    // "urlinput", so the element is present but holds no list.
    if (!found) {
        return head("剧集列表", "side") +
               "<div class=\"shead\"><b>未找到该剧集</b><span>请返回影视资源库重新选择</span>"
               "</div>\n<div id=\"urlinput\" style=\"display:none\"></div>\n</body></html>\n";
    }
    const Series& s = *found;
    std::string html = head(s.title + " - 分集列表", "side");
    html += "<div class=\"shead\"><b>" + htmlEscape(s.title) + "</b><span>" + htmlEscape(s.kind) +
            " · 共" + std::to_string(kEpisodes) + "集</span></div>\n<div class=\"rows\">";
    for (int e = 1; e <= kEpisodes; ++e) {
        // The row number is padded to two digits: episode 3 shows "03", episode 12 shows "12".
        html += "<a class=\"row\" href=\"" + linkHref(reelnetLink(host, s, e)) + "\" title=\"" +
                htmlEscape(s.title + " " + episodeLabel(e)) + "\"><i>" + (e < 10 ? "0" : "") +
                std::to_string(e) + "</i>" + episodeLabel(e) + "<em>&#9654;</em></a>";
    }
    html += "</div>\n<div id=\"urlinput\" style=\"display:none\">" + listText(host, s) +
            "</div>\n</body></html>\n";
    return html;
}

// Each tile starts episode 1. This page has no "urlinput" element.
std::string hotPage(const Catalog& catalog, const std::string& host) {
    std::string html = head("今日热播", "hot");
    html += "<div class=\"wrap\"><h2>今日热播</h2><div class=\"tiles\">";
    for (const auto& s : catalog.series()) {
        html += "<a class=\"tile\" href=\"" + linkHref(reelnetLink(host, s, 1)) + "\">" +
                poster(s, "small") + "<b>" + htmlEscape(s.title) + "</b><span>" +
                htmlEscape(s.kind) + "</span></a>";
    }
    html += "</div><p>点击海报立即播放，更多剧集请到“影视资源库”挑选</p></div>\n</body></html>\n";
    return html;
}

std::string textAdvertPage(const std::string& host) {
    // Addresses are built from the request host so that they lead back to this server.
    const std::string base = "http://" + host;
    const std::pair<const char*, std::string> adverts[] = {
        {"《星河纪事》全集上线，高清抢先看", base + "/indexcs.html"},
        {"《江南烟雨》独家热播，每周五晚更新", base + "/indexcs.html#series"},
        {"开启自动连播，追剧一步到位", base + "/about.html#lianbo"},
        {"网络电视频道全新改版，直播更流畅", base + "/html/tv2/"},
        {"Corvina 播放器新版本发布，立即升级", base + "/about.html#update"},
        {"《城市猎手》悬疑来袭，烧脑追凶", base + "/indexcs.html#series"},
    };
    // The separator goes before every item but the first, so six adverts give five "$$$\r\n" and
    // no trailing one, unlike listText.
    std::string text;
    for (const auto& [caption, address] : adverts) {
        if (!text.empty()) {
            text += "$$$\r\n";
        }
        text += std::string(caption) + "$" + address;
    }
    // The meta tag declares gb2312 because the route converts this body to GBK before sending it.
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "<title>文字广告</title></head><body>\r\n<!--adstar-->\r\n" +
           text + "\r\n<!--adend-->\r\n</body></html>\r\n";
}

}  // namespace velloro::demo

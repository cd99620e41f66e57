#include "gui/link_capture.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "common/run_step.h"
#include "gui/qt_text.h"
#include "ui/browser_pane.h"

namespace velloro::gui {

namespace {

constexpr char kChannelObject[] = "velloroLinks";
// The DOM event by which a page's window.open of a private link reaches the capture.
constexpr char kOpenEvent[] = "velloro-private-open";

// The schemes the capture takes (both worlds share this test).
constexpr char kIsPrivate[] = R"js(
  function isPrivate(href) {
    var m = /^[\s]*([A-Za-z][A-Za-z0-9+.\-]*):/.exec(href);
    if (!m) { return false; }
    var s = m[1].toLowerCase();
    return s.indexOf('reelnet') === 0 || s.indexOf('allplay') === 0 || s === 'open' ||
           s === 'delk';
  }
)js";

// Runs in every frame. The href goes out exactly as the anchor carries it. Only the top
// frame has the channel: a frame hands its clicks up to it, and the top frame adds the
// values of the pane's document (its own) and sends them.
constexpr char kClickListener[] = R"js(
(function () {
  'use strict';
  if (window.__velloroLinkCapture) { return; }
  window.__velloroLinkCapture = true;
  var isTop = window === window.top;
__IS_PRIVATE__
  function values() {
    var u = document.getElementById('urlinput');
    var a = document.getElementById('allid') || document.getElementsByName('allid')[0] || null;
    var hasValue = a !== null && a.value !== undefined && a.value !== null;
    return [u !== null, u !== null ? u.innerHTML : '', hasValue, hasValue ? String(a.value) : ''];
  }

  var links = null;
  var waiting = [];
  function send(args) {
    if (links) {
      links.linkClicked(args[0], args[1], args[2], args[3], args[4]);
    } else {
      waiting.push(args);
    }
  }
  function report(href) {
    if (!isTop) {
      window.top.postMessage({ velloroLinkCapture: true, href: href }, '*');
      return;
    }
    var v = values();
    send([href, v[0], v[1], v[2], v[3]]);
  }

  if (isTop) {
    if (typeof qt !== 'undefined' && qt.webChannelTransport) {
      new QWebChannel(qt.webChannelTransport, function (channel) {
        links = channel.objects.__CHANNEL_OBJECT__;
        while (waiting.length > 0) { send(waiting.shift()); }
      });
    }
    window.addEventListener('message', function (event) {
      var d = event.data;
      if (!d || d.velloroLinkCapture !== true || typeof d.href !== 'string' ||
          !event.source || event.source === window || event.source.top !== window ||
          !isPrivate(d.href)) {
        return;
      }
      report(d.href);
    }, true);
  }

  window.addEventListener('click', function (event) {
    var node = event.target;
    while (node && !(node.nodeType === 1 && (node.localName === 'a' || node.localName === 'area') &&
                     node.hasAttribute('href'))) {
      node = node.parentNode;
    }
    if (!node) { return; }
    var href = node.getAttribute('href');
    if (!isPrivate(href)) { return; }
    event.preventDefault();
    report(href);
  }, true);

  // A script that sends the frame to a private link (location = "reelnet://…", a form, a
  // refresh) is stopped here, before the engine's URL type rewrites the text. What the
  // engine's parser has done by then is undone where it can be: characters beyond ASCII
  // come back from their UTF-8 escapes. (It also lower-cases the scheme and drops tabs,
  // line breaks and blanks at both ends, which no site link carries.) A navigation that
  // cannot be stopped here is refused by the pane's page without asking the pane.
  function asWritten(url) {
    return url.replace(/(?:%[89A-Fa-f][0-9A-Fa-f])+/g, function (run) {
      try { return decodeURIComponent(run); } catch (e) { return run; }
    });
  }
  if (window.navigation) {
    window.navigation.addEventListener('navigate', function (event) {
      var url = event.destination.url;
      if (!event.cancelable || !isPrivate(url)) { return; }
      event.preventDefault();
      report(asWritten(url));
    });
  }

  // A private link the page's script asks to open in a new window (see kOpenShim).
  document.addEventListener('__OPEN_EVENT__', function (event) {
    if (typeof event.detail === 'string' && isPrivate(event.detail)) {
      report(event.detail);
    }
  }, true);
})();
)js";

// Runs in the page's own world, in every frame: window.open with a private link hands
// the text, as the script wrote it, to the capture instead of opening a window (the new
// window's address would reach the program only as the engine rewrote it). It tells the
// capture nothing a page could not already send by clicking a link of its own.
constexpr char kOpenShim[] = R"js(
(function () {
  'use strict';
__IS_PRIVATE__
  var open = window.open;
  window.open = function (url) {
    if (arguments.length > 0 && isPrivate(String(url))) {
      document.dispatchEvent(new CustomEvent('__OPEN_EVENT__', { detail: String(url) }));
      return null;
    }
    return open.apply(this, arguments);
  };
})();
)js";

QString Filled(const char* script) {
    return QString::fromUtf8(script)
        .replace(QStringLiteral("__IS_PRIVATE__"), QString::fromUtf8(kIsPrivate))
        .replace(QStringLiteral("__CHANNEL_OBJECT__"), QLatin1String(kChannelObject))
        .replace(QStringLiteral("__OPEN_EVENT__"), QLatin1String(kOpenEvent));
}

QWebEngineScript FrameScript(const QString& name, const QString& source, quint32 world) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    return script;
}

}  // namespace

QString LinkCaptureScript() {
    QString script;
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (client.open(QIODevice::ReadOnly)) {
        script = QString::fromUtf8(client.readAll());
    }
    return script + Filled(kClickListener);
}

bool IsCapturedScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme.startsWith(QLatin1String("reelnet")) ||
           scheme.startsWith(QLatin1String("allplay")) || scheme == QLatin1String("open") ||
           scheme == QLatin1String("delk");
}

LinkCapture::LinkCapture(QWebEnginePage& page, ui::BrowserPane& pane)
    : QObject(&page), pane_(pane) {
    auto* channel = new QWebChannel(this);
    channel->registerObject(QLatin1String(kChannelObject), this);
    page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    page.scripts().insert(FrameScript(QStringLiteral("velloro-link-capture"), LinkCaptureScript(),
                                      QWebEngineScript::ApplicationWorld));
    page.scripts().insert(FrameScript(QStringLiteral("velloro-private-open"), Filled(kOpenShim),
                                      QWebEngineScript::MainWorld));
}

void LinkCapture::linkClicked(const QString& href, bool hasUrlinput, const QString& urlinput,
                              bool hasAllid, const QString& allid) {
    ui::PageValues values;
    if (hasUrlinput) {
        values.urlinput = FromQt(urlinput);
    }
    if (hasAllid) {
        values.allid = FromQt(allid);
    }
    RunStep([&] { pane_.AllowLinkClick(FromQt(href), std::move(values)); });
}

}  // namespace velloro::gui

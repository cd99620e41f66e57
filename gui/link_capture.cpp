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

// Runs in every frame. The href goes out exactly as the anchor carries it. Only the top
// frame has the channel: a frame hands its clicks up to it, and the top frame adds the
// values of the pane's document (its own) and sends them.
constexpr char kClickListener[] = R"js(
(function () {
  'use strict';
  if (window.__velloroLinkCapture) { return; }
  window.__velloroLinkCapture = true;
  var isTop = window === window.top;

  function isPrivate(href) {
    var m = /^[\s]*([A-Za-z][A-Za-z0-9+.\-]*):/.exec(href);
    if (!m) { return false; }
    var s = m[1].toLowerCase();
    return s.indexOf('reelnet') === 0 || s.indexOf('allplay') === 0 || s === 'open' ||
           s === 'delk';
  }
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
})();
)js";

}  // namespace

QString LinkCaptureScript() {
    QString script;
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (client.open(QIODevice::ReadOnly)) {
        script = QString::fromUtf8(client.readAll());
    }
    script += QString::fromUtf8(kClickListener)
                  .replace(QStringLiteral("__CHANNEL_OBJECT__"), QLatin1String(kChannelObject));
    return script;
}

LinkCapture::LinkCapture(QWebEnginePage& page, ui::BrowserPane& pane)
    : QObject(&page), pane_(pane) {
    auto* channel = new QWebChannel(this);
    channel->registerObject(QLatin1String(kChannelObject), this);
    page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("velloro-link-capture"));
    script.setSourceCode(LinkCaptureScript());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    page.scripts().insert(script);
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

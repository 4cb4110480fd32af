/*
 * Routes each control's events to the handlers bound to it, through one event filter installed
 * once per control. Klick wraps an action in a handler that consumes only a click, Ereignis passes
 * events as they come, and JedesEreignis filters the whole application, its handlers running
 * before any control's own. A destroyed control's entries are dropped with it.
 */
#include "app/Klickbinder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace zt {

bool IstKlick(QObject* o, QEvent* e) {
  if (e->type() != QEvent::MouseButtonRelease) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  auto* w = qobject_cast<QWidget*>(o);
  // Only a widget can be clicked: the release point, in its own coordinates, must lie inside its
  // rectangle.
  return m->button() == Qt::LeftButton && w && w->rect().contains(m->position().toPoint());
}

Klickbinder::Klickbinder(QObject* eltern, const char* name) : QObject(eltern) { setObjectName(name); }

bool Klickbinder::Gebunden(const QObject* eltern, const char* name) {
  return eltern->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr;
}

void Klickbinder::Anmelden(QObject* o) {
  // A second binding adds to the list but installs no second filter.
  if (bindungen_.count(o)) return;
  o->installEventFilter(this);
  connect(o, &QObject::destroyed, this, [this, o] { bindungen_.erase(o); });
}

Klickbinder& Klickbinder::Klick(QObject* o, std::function<void()> tun) {
  Anmelden(o);
  bindungen_[o].push_back([o, tun = std::move(tun)](QEvent* e) {
    if (!IstKlick(o, e)) return false;
    tun();
    return true;
  });
  return *this;
}

Klickbinder& Klickbinder::Klick(std::initializer_list<QObject*> os, const std::function<void()>& tun) {
  for (QObject* o : os) Klick(o, tun);
  return *this;
}

Klickbinder& Klickbinder::Ereignis(QObject* o, std::function<bool(QEvent*)> tun) {
  Anmelden(o);
  bindungen_[o].push_back(std::move(tun));
  return *this;
}

Klickbinder& Klickbinder::JedesEreignis(std::function<bool(QObject*, QEvent*)> tun) {
  // The application filter is installed with the first handler only.
  if (alle_.empty()) QCoreApplication::instance()->installEventFilter(this);
  alle_.push_back(std::move(tun));
  return *this;
}

bool Klickbinder::eventFilter(QObject* o, QEvent* e) {
  for (const auto& h : alle_)
    if (h(o, e)) return true;
  auto it = bindungen_.find(o);
  if (it == bindungen_.end()) return false;
  // A handler may bind or unbind while it runs: work on a copy of this control's list.
  const auto handler = it->second;
  for (const auto& h : handler)
    if (h(e)) return true;
  return false;
}

}  // namespace zt

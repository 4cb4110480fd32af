// One event filter for the clicks and keys of a page's controls: each control is bound to the
// handlers it calls, in the order they were bound. Pages and parts of the window each own one
// binder instead of a filter class with an if-chain per control.
#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

class QEvent;

namespace zt {

// A click: the left button released over the widget it was pressed on.
bool IstKlick(QObject* o, QEvent* e);

class Klickbinder : public QObject {
 public:
  // The binder is a child of `eltern` and named `name`, so a second connect of the same part can
  // find it (`Gebunden`) and bind nothing twice.
  Klickbinder(QObject* eltern, const char* name);

  // True when `eltern` already has a binder named `name`.
  static bool Gebunden(const QObject* eltern, const char* name);

  // A click on `o` calls `tun`; the click goes no further.
  Klickbinder& Klick(QObject* o, std::function<void()> tun);
  // The same for each of several controls that do one thing (a picture and its panel).
  Klickbinder& Klick(std::initializer_list<QObject*> os, const std::function<void()>& tun);
  // Every event of `o` is offered to `tun`; it goes on to `o` unless `tun` returns true.
  Klickbinder& Ereignis(QObject* o, std::function<bool(QEvent*)> tun);
  // Every event the program delivers, to any object, is offered to `tun` with its receiver before
  // the receiver sees it; it goes on unless `tun` returns true. Bind these before events arrive.
  Klickbinder& JedesEreignis(std::function<bool(QObject*, QEvent*)> tun);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::unordered_map<QObject*, std::vector<std::function<bool(QEvent*)>>> bindungen_;
  std::vector<std::function<bool(QObject*, QEvent*)>> alle_;
  void Anmelden(QObject* o);
};

}  // namespace zt

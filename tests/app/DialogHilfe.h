// Acting on the real Qt question dialog offscreen: the action runs as soon as the dialog shows.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

namespace zt::test {

inline void WennOffen(std::function<void(QMessageBox*)> tun) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, tun] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      tun(box);
    }
  });
  timer->start();
}

inline void Enter(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }
inline void Schliessen(QMessageBox* box) { box->close(); }
inline void Escape(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }
// Clicks the button with this caption.
inline std::function<void(QMessageBox*)> KnopfDruecken(const QString& text) {
  return [text](QMessageBox* box) {
    for (auto* b : box->buttons())
      if (b->text() == text) b->click();
  };
}

}  // namespace zt::test

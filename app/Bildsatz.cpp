/*
 * Draws the window's pictures with QPainter into transparent pixmaps, taking every colour from the
 * light or dark set that Farben picks. A switch is a rounded track with a knob, a marker is a star
 * or a circle (filled or only outlined), and the printer is outlines with its sheet cut clear in
 * front. BildsatzAnwenden first notes which state each marker label shows. It then redraws both
 * pictures of every pair, shows the noted state again from the new pictures, and draws the list's
 * pin and star at the list's screen scale.
 */
#include "app/Bildsatz.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <utility>
#include <vector>

#include "app/TFenster.h"
#include "ui_TFenster.h"

namespace zt {

namespace {

// The colours of one set. The dark set is lighter where the light one is dark, so that each
// picture stands out from its scheme's background.
struct Bildfarben {
  // an and aus colour the switch track, knopf its knob; leer outlines every unfilled marker.
  QColor an, aus, knopf, pin, stern, schloss, leer;
};

Bildfarben Farben(bool dunkel) {
  if (dunkel)
    return {QColor(0x5C, 0xC2, 0x85), QColor(0x5A, 0x5A, 0x5A), QColor(0xE0, 0xE0, 0xE0), QColor(0xFF, 0x6B, 0x6B),
            QColor(0xFF, 0xD5, 0x4A), QColor(0xE0, 0xE0, 0xE0), QColor(0x7A, 0x7A, 0x7A)};
  return {QColor(0x3C, 0x9A, 0x5F), QColor(0xB4, 0xB4, 0xB4), QColor(0xFF, 0xFF, 0xFF), QColor(0xD0, 0x30, 0x30),
          QColor(0xE0, 0xB0, 0x00), QColor(0x30, 0x30, 0x30), QColor(0xA0, 0xA0, 0xA0)};
}

QColor Farbe(Markierung m, const Bildfarben& f) {
  switch (m) {
    case Markierung::Pin:
      return f.pin;
    case Markierung::Stern:
      return f.stern;
    case Markierung::Schloss:
      return f.schloss;
  }
  // A value outside the three enumerators gets the unfilled colour.
  return f.leer;
}

// A picture of `groesse` logical pixels drawn at `dichte` device pixels per pixel.
QPixmap Leer(int breite, int hoehe, double dichte) {
  // The size is in device pixels, rounded, while painting stays in logical ones: 16 at dichte 1.5
  // makes 24 device pixels, still drawn as 16×16.
  QPixmap bild(static_cast<int>(std::lround(breite * dichte)), static_cast<int>(std::lround(hoehe * dichte)));
  bild.setDevicePixelRatio(dichte);
  bild.fill(Qt::transparent);
  return bild;
}

QPainterPath Stern(const QRectF& r) {
  QPainterPath pfad;
  const QPointF mitte = r.center();
  const double aussen = r.width() / 2, innen = aussen * 0.45;
  // Ten corners alternate outer and inner radius, starting at the top (−π/2) and stepping 36°; for
  // the 13-wide rectangle that is 6.5 and 2.925.
  for (int i = 0; i < 10; ++i) {
    const double winkel = -M_PI / 2 + i * M_PI / 5;
    const double radius = i % 2 ? innen : aussen;
    const QPointF punkt(mitte.x() + radius * std::cos(winkel), mitte.y() + radius * std::sin(winkel));
    if (i == 0)
      pfad.moveTo(punkt);
    else
      pfad.lineTo(punkt);
  }
  pfad.closeSubpath();
  return pfad;
}

QPixmap Zeichnen(Markierung m, bool voll, bool dunkel, double dichte) {
  const Bildfarben f = Farben(dunkel);
  // An unfilled marker takes the leer colour, not its own.
  const QColor farbe = voll ? Farbe(m, f) : f.leer;
  QPixmap bild = Leer(16, 16, dichte);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(farbe, 1.5));
  p.setBrush(voll ? QBrush(farbe) : QBrush(Qt::NoBrush));
  if (m == Markierung::Stern)
    p.drawPath(Stern(QRectF(1.5, 1.5, 13, 13)));
  else
    p.drawEllipse(QRectF(2, 2, 12, 12));
  return bild;
}

}  // namespace

QPixmap Schalterbild(bool an, bool dunkel) {
  const Bildfarben f = Farben(dunkel);
  QPixmap bild = Leer(40, 20, 1);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(an ? f.an : f.aus);
  p.drawRoundedRect(QRectF(1, 2, 38, 16), 8, 8);
  p.setBrush(f.knopf);
  // The 12-wide knob sits at x 3 when off and x 23 when on, 2 pixels inside either end of the
  // track (1 to 39).
  p.drawEllipse(QRectF(an ? 23 : 3, 4, 12, 12));
  return bild;
}

QPixmap Markierungsbild(Markierung m, bool voll, bool dunkel) { return Zeichnen(m, voll, dunkel, 1); }

QPixmap Druckerbild(const QColor& farbe) {
  QPixmap bild = Leer(16, 16, 1);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(farbe, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(4.5, 1.5, 7, 4));                    // the paper going in
  p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);  // the printer
  // The printed sheet in front of the printer.
  const QRectF blatt(4.5, 9.5, 7, 5);
  // Clearing the sheet's area erases the printer's outline under it, so the sheet looks in front;
  // source-over must come back before its own outline is drawn.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(blatt, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawRect(blatt);
  return bild;
}

QPixmap ListenbildZeichnen(Markierung m, bool voll, bool dunkel, double skalierung) {
  // Scale 1.25 draws at 1, scale 1.5 or 2 at 2.
  return Zeichnen(m, voll, dunkel, skalierung >= kHochaufloesendAb ? 2 : 1);
}

void BildsatzAnwenden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  const bool dunkel = OptionDarkMode;
  // The pictures that show a state: which of its two pictures each shows now.
  struct Zustand {
    QLabel* bild;
    QLabel* voll;
  };
  const std::vector<Zustand> zustaende{
      {ui.ImagePin, ui.ImagePinVoll}, {ui.ImageStern, ui.ImageSternVoll}, {ui.IconLock, ui.ImageLocked}};
  std::vector<bool> gesetzt;
  for (const Zustand& z : zustaende)
    gesetzt.push_back(!z.voll->pixmap().isNull() && z.bild->pixmap().cacheKey() == z.voll->pixmap().cacheKey());
  ui.OptionenSeite->SchalterbilderSetzen(Schalterbild(true, dunkel), Schalterbild(false, dunkel));
  const std::vector<std::pair<QLabel*, QLabel*>> paare{
      {ui.ImagePinVoll, ui.ImagePinLeer}, {ui.ImageSternVoll, ui.ImageSternLeer}, {ui.ImageLocked, ui.ImageUnlocked}};
  const Markierung art[] = {Markierung::Pin, Markierung::Stern, Markierung::Schloss};
  for (std::size_t i = 0; i < paare.size(); ++i) {
    paare[i].first->setPixmap(Markierungsbild(art[i], true, dunkel));
    paare[i].second->setPixmap(Markierungsbild(art[i], false, dunkel));
  }
  for (std::size_t i = 0; i < zustaende.size(); ++i)
    zustaende[i].bild->setPixmap((gesetzt[i] ? paare[i].first : paare[i].second)->pixmap());
  // The list draws its pin and star from these two hidden pictures.
  const double skalierung = ui.Liste->devicePixelRatioF();
  ui.ImageListePin->setPixmap(ListenbildZeichnen(Markierung::Pin, true, dunkel, skalierung));
  ui.ImageListeStern->setPixmap(ListenbildZeichnen(Markierung::Stern, true, dunkel, skalierung));
}

}  // namespace zt

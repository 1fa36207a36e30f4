// Default orientation of A4 documents. The choices arrive with the printing and PDF export of
// documents; until then the block says what it will hold and offers no control that does nothing.
export function BlocOrientation() {
  return (
    <section className="talvor-carte talvor-bloc" id="param-orientation" data-testid="bloc-orientation-parametres">
      <h2>Orientation par défaut des impressions et exports PDF</h2>
      <p className="talvor-muet" data-testid="orientation-a-venir">
        Cette rubrique accueillera, avec l'impression et l'export PDF des documents A4, l'orientation mémorisée (Portrait ou
        Paysage) des fiches individuelles, des états récapitulatifs & tableaux et des fiches vierges terrain.
      </p>
    </section>
  );
}

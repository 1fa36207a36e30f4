// Shown until the full shell replaces it: proves the page booted inside the host.
export function EcranProvisoire() {
  return (
    <main data-testid="ecran-provisoire">
      <h1>TALVOR Velisa Pro</h1>
    </main>
  );
}

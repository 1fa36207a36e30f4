import { describe, expect, it } from 'vitest';
import { declencherTravaux, enregistrerTravailPeriodique, executerTravail } from './travauxPeriodiques';

describe('travaux périodiques', () => {
  it('un cycle ne chevauche jamais le précédent', async () => {
    let debuts = 0;
    let finir: () => void = () => undefined;
    const retirer = enregistrerTravailPeriodique({
      nom: 'relais-test',
      intervalleMs: 2000,
      actif: () => true,
      executer: () => {
        debuts++;
        return new Promise<void>((ok) => (finir = ok));
      },
    });
    const premier = executerTravail('relais-test');
    declencherTravaux();
    await executerTravail('relais-test');
    expect(debuts).toBe(1);
    finir();
    await premier;
    const second = executerTravail('relais-test');
    expect(debuts).toBe(2);
    finir();
    await second;
    retirer();
  });

  it('un travail inactif dans les conditions courantes ne tourne pas, une erreur ne bloque pas le suivant', async () => {
    let n = 0;
    const retirerA = enregistrerTravailPeriodique({ nom: 'inactif', intervalleMs: 1000, actif: () => false, executer: async () => void n++ });
    const retirerB = enregistrerTravailPeriodique({
      nom: 'fragile',
      intervalleMs: 1000,
      actif: () => true,
      executer: async () => {
        n += 10;
        throw new Error('serveur muet');
      },
    });
    await executerTravail('inactif');
    await executerTravail('fragile');
    await executerTravail('fragile');
    expect(n).toBe(20);
    retirerA();
    retirerB();
  });
});
